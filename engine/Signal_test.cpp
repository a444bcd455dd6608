#include "engine/Signal.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// An owner that raises its event; holders get the sink only.
class Door {
 public:
  Sink<const std::string&> opened() { return opened_.sink(); }
  void Open(const std::string& who) { opened_.Raise(who); }
  size_t listeners() const { return opened_.size(); }

 private:
  Signal<const std::string&> opened_;
};

class SignalTest : public testing::EngineTest {};

TEST_F(SignalTest, AConnectionHearsTheOwnersRaisesUntilItEnds) {
  Door door;
  std::vector<std::string> heard;
  {
    ScopedConnection listening = door.opened().Connect([&](const std::string& who) { heard.push_back(who); });
    door.Open("ann");
    EXPECT_EQ(door.opened().size(), 1u);
    listening.Disconnect();
    door.Open("bob");
    ScopedConnection again = door.opened().Connect([&](const std::string& who) { heard.push_back("again " + who); });
    door.Open("cid");
  }
  door.Open("dan");  // every connection has ended
  EXPECT_EQ(heard, (std::vector<std::string>{"ann", "again cid"}));
  EXPECT_EQ(door.listeners(), 0u);
}

TEST_F(SignalTest, ConnectionsForAnOwnerEndWithTheOwner) {
  Door door;
  int scoped = 0;
  int kept = 0;
  Ref<GameObject> watcher = GameObject::Create("Watcher");
  // One kept by a connection and bound to the watcher, one kept by the signal for the watcher.
  ScopedConnection connection = door.opened().Connect(watcher, [&](const std::string&) { ++scoped; });
  door.opened().ConnectFor(watcher, [&](const std::string&) { ++kept; });
  door.Open("ann");
  EXPECT_EQ(scoped, 1);
  EXPECT_EQ(kept, 1);

  Object::DestroyImmediate(watcher);
  door.Open("bob");
  EXPECT_EQ(scoped, 1);
  EXPECT_EQ(kept, 1);
  EXPECT_FALSE(connection.connected());
  EXPECT_EQ(door.listeners(), 0u);

  // A connection outliving its signal ends quietly.
  std::optional<Door> gone(std::in_place);
  ScopedConnection outliving = gone->opened().Connect([](const std::string&) {});
  gone.reset();
  EXPECT_FALSE(outliving.connected());
}

TEST_F(SignalTest, AnAddedHandlerHearsEveryRaiseWhileTheSignalLives) {
  Door door;
  std::vector<std::string> heard;
  door.opened().Add([&](const std::string& who) { heard.push_back(who); });
  door.opened().Add(nullptr);
  door.Open("ann");
  door.Open("bob");
  EXPECT_EQ(heard, (std::vector<std::string>{"ann", "bob"}));
  EXPECT_EQ(door.listeners(), 1u) << "an empty handler is not added";
}

// The engine's own events are sinks raised by their owners: the scene manager after a scene is
// built, the world as it is destroyed.
TEST_F(SignalTest, TheEnginesEventsAreRaisedByTheirOwners) {
  std::vector<std::string> heard;
  ScopedConnection loaded =
      SceneManager::sceneLoaded().Connect([&](const std::string& name) { heard.push_back("loaded " + name); });
  ScopedConnection reset = RuntimeHooks::reset().Connect([&] { heard.push_back("reset"); });
  SceneManager::RegisterScene("Court", [] {});
  ASSERT_TRUE(SceneManager::LoadSceneNow("Court"));
  Runtime::Reset();
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded Court", "reset"}));
  reset.Disconnect();
  Runtime::Reset();
  EXPECT_EQ(heard.size(), 2u) << "a reset hook ends with its connection";
}

// The frame's hooks are raised by the runtime, in the frame's order; a pause by the runtime too.
TEST_F(SignalTest, TheRuntimeRaisesItsFrameHooksInOrder) {
  std::vector<std::string> heard;
  std::vector<float> steps;
  ScopedConnection input = RuntimeHooks::inputUpdate().Connect([&] { heard.push_back("input"); });
  ScopedConnection physics = RuntimeHooks::physicsStep().Connect([&](float dt) {
    if (steps.empty()) heard.push_back("physics");
    steps.push_back(dt);
  });
  ScopedConnection animation = RuntimeHooks::animationUpdate().Connect([&] { heard.push_back("animation"); });
  ScopedConnection pause =
      RuntimeHooks::applicationPause().Connect([&](bool paused) { heard.push_back(paused ? "paused" : "resumed"); });
  Runtime::Step(0.1f);
  Runtime::SendApplicationPause(true);
  Runtime::SendApplicationPause(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"input", "physics", "animation", "paused", "resumed"}));
  ASSERT_FALSE(steps.empty());
  for (float dt : steps) EXPECT_FLOAT_EQ(dt, Time::fixedDeltaTime());
  animation.Disconnect();
  Runtime::Step();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "animation"), 1) << "a hook ends with its connection";
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "input"), 2);
}

}  // namespace
}  // namespace engine
