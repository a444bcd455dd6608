/*
 * Checks which ZbNetwork answers through instance(), what the base class returns when nothing
 * overrides it, and that ZbSingleBehaviour hands back one object. The instance is shared state, so
 * each pass that replaces it puts the default back, by SetInstance(nullptr) or by
 * engine::Runtime::Reset().
 */
#include "multiplayer/network/ZbNetwork.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "multiplayer/network/ZbNetworkRoomService.h"
#include "multiplayer/network/ZbSingleBehaviour.h"

namespace {

// An open room that records its end.
class OpenRoom : public ZbNetwork {
 public:
  // The count lives outside the room, since SetInstance takes the room over and the test reads the
  // count after the room was replaced.
  explicit OpenRoom(int* stops) : stops_(stops) {}
  int ConnectedPlayers() override { return 1; }
  void StopServer() override { ++*stops_; }

 private:
  int* stops_;
};

class ZbNetworkTest : public engine::testing::EngineTest {};

TEST_F(ZbNetworkTest, TheRoomServiceUnlessATestPutsItsOwnUntilNullOrTheReset) {
  EXPECT_NE(dynamic_cast<ZbNetworkRoomService*>(&ZbNetwork::instance()), nullptr);
  EXPECT_EQ(ZbNetwork::instance().ConnectedPlayers(), 0);
  ZbNetwork::instance().StopServer();  // nothing to end

  int stops = 0;
  for (bool resetInstead : {false, true}) {
    SCOPED_TRACE(resetInstead ? "reset" : "null");
    ZbNetwork::SetInstance(std::make_unique<OpenRoom>(&stops));
    EXPECT_EQ(ZbNetwork::instance().ConnectedPlayers(), 1);
    ZbNetwork::instance().StopServer();
    if (resetInstead) {
      engine::Runtime::Reset();
    } else {
      ZbNetwork::SetInstance(nullptr);
    }
    // The cast gives null for an OpenRoom, so this fails if the test's room is still installed.
    EXPECT_NE(dynamic_cast<ZbNetworkRoomService*>(&ZbNetwork::instance()), nullptr);
  }
  // One StopServer() on the test's room in each of the two passes.
  EXPECT_EQ(stops, 2);
}

TEST_F(ZbNetworkTest, TheBaseDefaults) {
  class Base : public ZbNetwork {
  } base;
  EXPECT_TRUE(base.Start("x"));
  EXPECT_TRUE(base.isReady());
  EXPECT_FALSE(base.isClientServerCapable());
  EXPECT_FALSE(base.CreateRoom("r", "", 2, true));
  EXPECT_FALSE(base.JoinRandomRoomWithFilter("r", "C0 > 1"));
  EXPECT_EQ(base.GetInt(), 0);
  EXPECT_EQ(base.GetString(), "");
  EXPECT_FALSE(base.HasData());
  struct Never : ZbNetworkDeserializer {
    // Fails the test if PollMessage hands over a message.
    void Deserialize(int32_t, ZbNetwork&) override { ADD_FAILURE(); }
  } never;
  EXPECT_FALSE(base.PollMessage(never));
  EXPECT_EQ(base.NextIndex(), 0);
  EXPECT_EQ(base.NextIndex(), 1);
}

TEST_F(ZbNetworkTest, TheSingleBehaviourIsOneComponent) {
  const engine::Ref<ZbSingleBehaviour> first = ZbSingleBehaviour::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(ZbSingleBehaviour::Instance().get(), first.get());
}

}  // namespace
