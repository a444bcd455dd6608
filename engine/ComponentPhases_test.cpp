/*
 * Checks that a type's phase mask covers the phases it declares, and that the runtime calls those
 * phases each frame. The test components append their method's name to a shared list, which the
 * test clears before a frame and counts after it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace {

std::vector<std::string> gCalls;

class OnlyUpdates : public engine::Component {
 public:
  void Update() override { gCalls.push_back("Update"); }
};

class LateBase : public engine::Component {
 public:
  void LateUpdate() override { gCalls.push_back("LateUpdate"); }
};
// Inherits its base's LateUpdate without declaring one.
class LateLeaf : public LateBase {};

// PhasesOf cannot name these private overrides, so it counts both phases as declared. The calls
// still arrive, because access is checked against Component, where the methods are public.
class PrivateFixed : public engine::Component {
 private:
  void FixedUpdate() override { gCalls.push_back("FixedUpdate"); }
  void OnAnimatorIK(int) override { gCalls.push_back("OnAnimatorIK"); }
};

using engine::detail::PhasesOf;
static_assert(PhasesOf<engine::Component>() == 0);
static_assert(PhasesOf<OnlyUpdates>() == engine::detail::kPhaseUpdate);
// &LateLeaf::LateUpdate has the type of a LateBase member, which differs from Component's, so the
// inherited override sets the bit.
static_assert(PhasesOf<LateLeaf>() == engine::detail::kPhaseLateUpdate);

class ComponentPhasesTest : public engine::testing::EngineTest {};

TEST_F(ComponentPhasesTest, EachPhaseReachesTheTypesThatDeclareItEvenThroughABaseOrPrivately) {
  gCalls.clear();
  auto go = engine::GameObject::Create("Phases");
  go->AddComponent<OnlyUpdates>();
  go->AddComponent<LateLeaf>();
  go->AddComponent<PrivateFixed>();
  engine::Runtime::Step();  // starts them
  gCalls.clear();
  engine::Runtime::Step();
  auto count = [](const char* name) { return std::count(gCalls.begin(), gCalls.end(), std::string(name)); };
  EXPECT_EQ(count("Update"), 1);
  EXPECT_EQ(count("LateUpdate"), 1);
  // Fixed steps follow their own interval, so one frame may hold several.
  EXPECT_GE(count("FixedUpdate"), 1);
  EXPECT_EQ(count("OnAnimatorIK"), 1);
  // A destroyed component leaves every phase list.
  engine::Object::DestroyImmediate(go->GetComponent<OnlyUpdates>());
  gCalls.clear();
  engine::Runtime::Step();
  EXPECT_EQ(count("Update"), 0);
  EXPECT_EQ(count("LateUpdate"), 1);
}

}  // namespace
