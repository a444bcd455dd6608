/*
 * Checks the small debug components on freshly made game objects. One follows the configuration's
 * debug flag, one logs a name when clicked, and one draws a loop count while frames are stepped
 * through engine::Runtime. The first test swaps the shared ConfigBase instance, so the fixture
 * resets that instance after each test.
 */
#include "tools/firstgen/DebugComponents.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace firstgen {
namespace {

class DebugComponentsTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // Goes before the base teardown, so a debug flag set by one test can't reach the next.
    ConfigBase::ResetInstance();
    EngineTest::TearDown();
  }
};

TEST_F(DebugComponentsTest, DebugOnlyObjectsShowOnlyInADebugConfiguration) {
  for (bool debug : {false, true}) {
    auto config = std::make_shared<ConfigBase>();
    config->debug = debug;
    ConfigBase::SetInstance(config);
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Debug");
    object->AddComponent<DebugOnlyActive>();
    EXPECT_EQ(object->activeSelf(), debug);
  }
}

TEST_F(DebugComponentsTest, AClickLogsTheButtonsNameAndFramerateDrawsStayInRange) {
  std::vector<std::string> lines;
  const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
  engine::Ref<ButtonClickTest> button = engine::GameObject::Create("Button")->AddComponent<ButtonClickTest>();
  button->buttonName = "Play pressed";
  button->OnClick();
  engine::Log::RemoveSink(sink);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Play pressed"), lines.end());

  engine::Ref<FramerateSlowDown> slow = engine::GameObject::Create("Slow")->AddComponent<FramerateSlowDown>();
  slow->useConstMax = false;
  slow->minLoopIterations = 3;
  slow->maxLoopIterations = 6;
  for (int i = 0; i < 50; ++i) {
    engine::Runtime::Step();
    // The lower bound is included and the upper one is not: 3 may be drawn, 6 may not.
    ASSERT_GE(slow->lastDraw, 3);
    ASSERT_LT(slow->lastDraw, 6);
  }
}

}  // namespace
}  // namespace firstgen
