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
  bool ready = true;  // the client is connected
  std::vector<std::string> calls;

  int ConnectedPlayers() override { return others; }
  bool isReady() override { return ready; }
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
  void SendResumeOffer() override { calls.push_back("offer"); }
  void ContinueWithoutPoint() override { calls.push_back("continue without point"); }
  bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

// The waiting side's score after the meeting: its point, with the disconnect flag.
MGameScoreSync WaitersPoint() {
  MGameScoreSync sync;
  sync.p1Points = 3;
  sync.p1TotalPoints = 3;
  sync.playerTagThatWonPoint = 0;
  sync.isDisconnect = true;
  return sync;
}

// A side that was away: the score as it stands, no point.
MGameScoreSync Offer() {
  MGameScoreSync sync;
  sync.p1Points = 2;
  sync.p1TotalPoints = 2;
  sync.playerTagThatWonPoint = -1;
  sync.isDisconnect = true;
  return sync;
}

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
    delegate.calls.clear();
    delegate.waits.clear();
    delegate.running = true;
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
      // Meeting the waiting peer: this side had left, offers to go on and goes on with the
      // waiting side's score.
      handler->OnCreatedRoom();
      net->others = 1;
      engine::Runtime::Step(0.1f);
      EXPECT_TRUE(delegate.Has("offer")) << r.away;
      EXPECT_FALSE(handler->isConnectionOk()) << r.away;
      EXPECT_TRUE(handler->TakeScoreSync(WaitersPoint())) << r.away;
      EXPECT_TRUE(delegate.Has("reconnect returned")) << r.away;
      EXPECT_TRUE(handler->isConnectionOk()) << r.away;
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

// The room empties because this side's own connection is gone (its room server died, Redis was
// restarted, its traffic stopped): that is this side leaving. It never wins by the other's
// absence: without an answer from the peer it forfeits once the waiting side's time is over.
TEST_F(DisconnectHandlerTest, ALostOwnConnectionIsThisSidesAbsenceAndNeverAWin) {
  net->others = 0;
  net->ready = false;
  engine::Runtime::Step(0.1f);
  EXPECT_EQ(handler->opponentExits, 0);
  EXPECT_EQ(handler->exits, 1);
  EXPECT_TRUE(handler->hasExitedInThisChain);
  EXPECT_EQ(handler->state, DisconnectHandler::MultiplayerState::NeetToConnect);
  EXPECT_TRUE(delegate.Has("disconnect"));
  const std::string start = "start " + ConfigBase::instance().GetMatchServerAppName();
  ASSERT_FALSE(net->calls.empty());
  EXPECT_EQ(net->calls.back(), start) << "it connects again at once";
  // Back in the support room alone, and the waiting side never comes (it has won, or gone).
  net->ready = true;
  handler->OnJoinedLobby();
  handler->OnCreatedRoom();
  engine::Runtime::RunFor(16.0f);
  EXPECT_TRUE(delegate.running);
  EXPECT_TRUE(delegate.waits.empty()) << "no countdown to a win";
  engine::Runtime::RunFor(0.6f);
  EXPECT_TRUE(delegate.Has("forfeit: Disconnected! You forfeit the match!"));
  EXPECT_FALSE(delegate.Has("win: Opponent timed out!"));
  EXPECT_EQ(net->calls.back(), "stop");
}

TEST_F(DisconnectHandlerTest, TheConnectionFailReportAndFailedReconnectsAreTriedAgain) {
  handler->OnConnectionFail();
  EXPECT_TRUE(handler->hasExitedInThisChain);
  const std::string start = "start " + ConfigBase::instance().GetMatchServerAppName();
  const auto starts = [&] { return std::count(net->calls.begin(), net->calls.end(), start); };
  EXPECT_EQ(starts(), 1);
  handler->OnFailedToConnect(RoomError::ServerError);
  engine::Runtime::RunFor(0.5f);
  EXPECT_EQ(starts(), 1) << "not at once";
  engine::Runtime::RunFor(0.6f);
  EXPECT_EQ(starts(), 2) << "a second later";
  // A second loss in the same absence counts once; a third absence after two forfeits at once.
  handler->OnConnectionFail();
  EXPECT_EQ(handler->exits, 1);
  handler->OnCreatedRoom();
  net->others = 1;
  engine::Runtime::Step(0.1f);
  EXPECT_TRUE(handler->TakeScoreSync(WaitersPoint()));
  handler->exits = 2;
  handler->OnConnectionFail();
  EXPECT_TRUE(delegate.Has("forfeit: Too many disconnects! You forfeited the match."));
}

// Who decides after an absence: the waiting side gives the point when it sees the peer and its
// score stands; a side that was away offers to go on and goes on with that score. When both were
// away the support room's creator's score stands on both.
TEST_F(DisconnectHandlerTest, AfterAnAbsenceOneScoreStands) {
  using State = DisconnectHandler::MultiplayerState;
  struct Row {
    const char* name;
    bool thisSideLeft;
    State room;      // this side's state in the support room
    bool peerSends;  // the peer's sync: its offer, or the waiting side's point
    bool peerOffers;
    bool taken;                      // the match takes the peer's sync
    std::vector<std::string> calls;  // the delegate's calls from the meeting on
  };
  const Row rows[] = {
      {"waiting side sees the peer",
       false,
       State::RoomCreator,
       false,
       false,
       false,
       {"stop showing", "reconnect waited"}},
      {"waiting side, the peer's offer first",
       false,
       State::RoomJoin,
       true,
       true,
       false,
       {"stop showing", "reconnect waited"}},
      {"away, the waiting side answers",
       true,
       State::RoomJoin,
       true,
       false,
       true,
       {"offer", "stop showing", "reconnect returned"}},
      {"both away, this side created the room",
       true,
       State::RoomCreator,
       true,
       true,
       false,
       {"offer", "stop showing", "reconnect returned", "continue without point"}},
      {"both away, this side joined",
       true,
       State::RoomJoin,
       true,
       true,
       true,
       {"offer", "stop showing", "reconnect returned"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    handler->state = State::BothConnected;
    handler->hasExitedInThisChain = false;
    handler->exits = handler->opponentExits = 0;
    delegate.calls.clear();
    delegate.running = true;
    net->others = 0;
    net->ready = !r.thisSideLeft;
    engine::Runtime::Step(0.1f);
    net->ready = true;
    handler->state = r.room;
    delegate.calls.clear();
    // The peer's sync may come before this side has seen it in the room.
    bool taken = false;
    if (r.peerSends) taken = handler->TakeScoreSync(r.peerOffers ? Offer() : WaitersPoint());
    net->others = 1;
    engine::Runtime::Step(0.1f);
    EXPECT_EQ(taken, r.taken);
    EXPECT_EQ(delegate.calls, r.calls);
    EXPECT_TRUE(handler->isConnectionOk());
    // Once both go on, a late offer changes nothing; the next score is taken as ever.
    EXPECT_FALSE(handler->TakeScoreSync(Offer()));
    MGameScoreSync next = WaitersPoint();
    next.isDisconnect = false;
    EXPECT_TRUE(handler->TakeScoreSync(next));
  }
  // A finished match takes no score.
  delegate.running = false;
  MGameScoreSync next = WaitersPoint();
  next.isDisconnect = false;
  EXPECT_FALSE(handler->TakeScoreSync(next));
}

TEST(DisconnectHandlerNameTest, SupportRoomNamesAreFreshGuids) {
  const std::string a = DisconnectHandler::NewSupportRoomName("tabletennis");
  const std::string b = DisconnectHandler::NewSupportRoomName("tabletennis");
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind("tabletennis-", 0), 0u);
  EXPECT_EQ(a.size(), std::string("tabletennis-").size() + 36);
}

}  // namespace
