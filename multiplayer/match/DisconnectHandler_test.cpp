#include "multiplayer/match/DisconnectHandler.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/match/DisconnectHandlerDelegate.h"
#include "multiplayer/network/ZbNetwork.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"

namespace {

// A room facade whose room holds `others` other players; records the calls the handler makes.
class FakeNetwork : public ZbNetwork {
 public:
  int others = 1;
  bool acceptCreate = true;
  std::vector<std::string> calls;

  int ConnectedPlayers() override { return others; }
  bool Start(const std::string& name) override {
    calls.push_back("start " + name);
    return true;
  }
  void StopServer() override { calls.push_back("stop"); }
  bool CreateRoom(const std::string& name, const std::string& levelName, int maxPlayers, bool isVisible) override {
    calls.push_back("create " + name + " " + levelName + std::to_string(maxPlayers) +
                    (isVisible ? " visible" : " hidden"));
    return acceptCreate;
  }
  bool JoinRoom(const std::string& name) override {
    calls.push_back("join " + name);
    return true;
  }
};

class RecordingDelegate : public DisconnectHandlerDelegate {
 public:
  bool running = true;
  std::vector<std::string> calls;
  std::vector<float> waits;
  bool isGameRunning() override { return running; }
  void OnGameShouldFinishBecauseOfDisconnect(bool forfeited, const std::string& msg) override {
    calls.push_back(std::string(forfeited ? "forfeit: " : "win: ") + msg);
    running = false;
  }
  void OnDisconnect() override { calls.push_back("disconnect"); }
  void OnReconnect(bool waited) override { calls.push_back(waited ? "reconnect waited" : "reconnect returned"); }
  void UpdateWaitingTime(float t) override { waits.push_back(t); }
  void StopShowingWaitingTime() override { calls.push_back("stop showing"); }
  bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

class DisconnectHandlerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    net = std::make_shared<FakeNetwork>();
    ZbNetwork::SetInstance(net);
    auto support = std::make_shared<LocalSupportMenu>();
    support->SetNetworkConnected(true);
    ZbSupportMenu::SetInstance(support);
    handler = engine::GameObject::Create("Disconnects")->AddComponent<DisconnectHandler>();
    handler->Init(&delegate, "tabletennis-room");
    engine::Runtime::Step(0.1f);  // the opponent is seen in the room
    ASSERT_TRUE(handler->hasSeenOpponent);
  }
  void TearDown() override {
    ZbNetwork::SetInstance(nullptr);
    ZbSupportMenu::SetInstance(nullptr);
    EngineTest::TearDown();
  }

  std::shared_ptr<FakeNetwork> net;
  RecordingDelegate delegate;
  engine::Ref<DisconnectHandler> handler;
};

TEST_F(DisconnectHandlerTest, NothingIsCountedBeforeTheOpponentWasInTheRoom) {
  auto fresh = engine::GameObject::Create("Fresh")->AddComponent<DisconnectHandler>();
  RecordingDelegate other;
  fresh->Init(&other, "r");
  net->others = 0;
  engine::Runtime::RunFor(1.0f);
  EXPECT_TRUE(other.calls.empty());
  EXPECT_EQ(fresh->opponentExits, 0);
}

TEST_F(DisconnectHandlerTest, TheOpponentTimesOutAfterSixteenAndAHalfSeconds) {
  net->others = 0;
  engine::Runtime::Step(0.1f);
  EXPECT_TRUE(delegate.Has("disconnect"));
  EXPECT_EQ(handler->opponentExits, 1);
  EXPECT_EQ(handler->state, DisconnectHandler::MultiplayerState::WaitingForOpponent);
  const std::string app = ConfigBase::instance().GetMatchServerAppName();
  EXPECT_EQ(net->calls, (std::vector<std::string>{"stop", "start " + app}));
  engine::Runtime::Step(0.1f);
  ASSERT_FALSE(delegate.waits.empty());
  // The first countdown value rounds up to 17.
  EXPECT_GT(delegate.waits.front(), 16.0f);
  EXPECT_LE(delegate.waits.front(), 16.5f);
  engine::Runtime::RunFor(16.0f);
  EXPECT_FALSE(delegate.Has("win: Opponent timed out!"));
  engine::Runtime::RunFor(0.6f);
  EXPECT_TRUE(delegate.Has("win: Opponent timed out!"));
  EXPECT_EQ(delegate.waits.back(), 0.0f);
}

TEST_F(DisconnectHandlerTest, BothMeetInTheSupportRoomAndTheWaitingSideIsTold) {
  net->others = 0;
  engine::Runtime::Step(0.1f);
  // Connected again: the lobby is joined, the support room created (two players, hidden).
  net->acceptCreate = false;
  handler->OnJoinedLobby();
  engine::Runtime::RunFor(1.1f);
  net->acceptCreate = true;
  engine::Runtime::RunFor(0.6f);
  int creates = 0;
  for (const auto& c : net->calls) creates += c == "create tabletennis-room 2 hidden";
  EXPECT_GE(creates, 3);  // refused, tried again every half second
  // The peer created it first: join instead; a failed join creates again.
  handler->OnCreateRoomFailed(RoomError::RoomExists);
  EXPECT_EQ(handler->state, DisconnectHandler::MultiplayerState::RoomJoin);
  EXPECT_EQ(net->calls.back(), "join tabletennis-room");
  handler->OnJoinRoomFailed(RoomError::RoomMissing);
  engine::Runtime::Step(0.1f);
  EXPECT_EQ(net->calls.back(), "create tabletennis-room 2 hidden");
  handler->OnCreatedRoom();
  EXPECT_EQ(handler->state, DisconnectHandler::MultiplayerState::RoomCreator);
  net->others = 1;
  engine::Runtime::Step(0.1f);
  EXPECT_TRUE(delegate.Has("reconnect waited"));
  EXPECT_TRUE(handler->isConnectionOk());
  EXPECT_FALSE(handler->hasOpponentExitedInThisChain);
}

TEST_F(DisconnectHandlerTest, AThirdDropOfTheOpponentIsAWinAtOnce) {
  handler->opponentExits = 2;
  net->others = 0;
  engine::Runtime::Step(0.1f);
  EXPECT_TRUE(delegate.Has("win: You win! Opponent forfeited!"));
  EXPECT_TRUE(delegate.waits.empty());
}

TEST_F(DisconnectHandlerTest, WithoutNetworkTheHandlerStopsAfterTellingTheMatch) {
  LocalSupportMenuInUse()->SetNetworkConnected(false);
  net->others = 0;
  engine::Runtime::Step(0.1f);
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"disconnect"}));
  EXPECT_EQ(handler->opponentExits, 0);
}

TEST_F(DisconnectHandlerTest, PausesAndTheirForfeits) {
  struct Row {
    float away;
    int pausesBefore;
    std::string outcome;  // empty: it connects again
  };
  for (const Row& r :
       {Row{10.0f, 1, ""}, Row{16.0f, 1, "forfeit: Disconnected! You forfeit the match!"}, Row{5.0f, 2, ""}}) {
    delegate = {};
    net->calls.clear();
    handler->state = DisconnectHandler::MultiplayerState::BothConnected;
    handler->exits = 0;
    handler->hasExitedInThisChain = false;
    net->others = 0;  // this side left the room
    for (int i = 0; i < r.pausesBefore; ++i) {
      handler->OnApplicationPause(true);
      engine::Runtime::RunFor(r.away / static_cast<float>(r.pausesBefore));
    }
    // Two pauses before the phones meet again count as one exit.
    EXPECT_EQ(handler->exits, 1) << r.away;
    EXPECT_TRUE(handler->exitedCurrently);
    handler->OnApplicationPause(false);
    if (r.outcome.empty()) {
      EXPECT_EQ(net->calls.back(), "start " + ConfigBase::instance().GetMatchServerAppName()) << r.away;
      EXPECT_TRUE(delegate.running) << r.away;
      // Meeting the waiting peer: this side had left.
      handler->OnCreatedRoom();
      net->others = 1;
      engine::Runtime::Step(0.1f);
      EXPECT_TRUE(delegate.Has("reconnect returned")) << r.away;
    } else {
      EXPECT_TRUE(delegate.Has(r.outcome)) << r.away;
      EXPECT_EQ(net->calls.back(), "stop");
    }
  }
}

TEST_F(DisconnectHandlerTest, TooManyExitsForfeit) {
  handler->exits = 2;
  handler->OnApplicationPause(true);
  EXPECT_EQ(handler->exits, 3);
  engine::Runtime::RunFor(1.0f);
  handler->OnApplicationPause(false);
  EXPECT_TRUE(delegate.Has("forfeit: Too many disconnects! You forfeited the match."));
}

TEST(DisconnectHandlerNameTest, SupportRoomNamesAreFreshGuids) {
  const std::string a = DisconnectHandler::NewSupportRoomName("tabletennis");
  const std::string b = DisconnectHandler::NewSupportRoomName("tabletennis");
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind("tabletennis-", 0), 0u);
  EXPECT_EQ(a.size(), std::string("tabletennis-").size() + 36);
}

}  // namespace
