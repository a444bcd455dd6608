/*
 * Runs the online controller against a peer that is no more than a second network facade on the
 * same in-memory room hub. The fixture puts both in one room, starts a match on the local side and
 * counts by kind what reaches the peer. Tests write messages through the peer, step the runtime so
 * that they are delivered, and then look at scores, serves, counters and the log. Start must run
 * first wherever a test needs play, because the match waits for the peer's start sync.
 */
#include "matchscene/online/TableTennisMultiplayerMatchController.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZbGameTime.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/rules/AwardPointParams.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/rules/TableTennisClassic.h"
#include "matchscene/testing/MatchTestKit.h"
#include "multiplayer/match/ConnectionSpeedIndicatorConfig.h"
#include "multiplayer/match/ConnectionSpeedIndicatorController.h"
#include "multiplayer/network/MatchMessages.h"
#include "multiplayer/network/RoomHub.h"
#include "multiplayer/network/ZbNetworkMessageType.h"
#include "multiplayer/network/ZbNetworkRoomService.h"
#include "multiplayer/network/testing/FacadeTestKit.h"
#include "platform/local/LocalSupportMenu.h"
#include "presentation/hud/MatchUI.h"
#include "ui/Label.h"

namespace {

using namespace match_testing;
using Kind = ZbNetworkMessageType;
constexpr int K(Kind k) { return static_cast<int>(k); }

// The online controller over stand-in players and a scripted ball; the peer is a bare facade
// on the same room hub that the test writes to.
class OnlineControllerTest : public engine::testing::EngineTest {
 protected:
  // The order matters: both facades start before the room exists, and a step follows the start,
  // the creation and the join, so that the hub has delivered one result before the next call
  // builds on it. The match is built last, when the room already holds two players.
  void SetUp() override {
    EngineTest::SetUp();
    local = std::make_shared<ZbNetworkRoomService>(hub.NewClient(), "app-id");
    local->Init();
    // The local facade alone becomes the shared instance that the controller sends through. The
    // peer is reached by its own pointer, so the two ends cannot be mixed up.
    ZbNetwork::SetInstance(local);
    peer = std::make_unique<ZbNetworkRoomService>(hub.NewClient(), "app-id");
    peer->Init();
    auto support = std::make_shared<LocalSupportMenu>();
    support->SetNetworkConnected(true);
    ZbSupportMenu::SetInstance(support);
    local->Start("tt");
    peer->Start("tt");
    engine::Runtime::Step();
    local->CreateRoom("m", "", 2, false);
    engine::Runtime::Step();
    peer->JoinRoom("m");
    engine::Runtime::Step();
    // One event may hold several messages, so the loop polls until the data is used up. The
    // counter thus sees what the local side sent, not what the peer wrote.
    received = peer->onMessageReceived().Connect([this](ZbNetwork& n) {
      while (n.HasData()) n.PollMessage(counter);
    });

    MatchParameters::MatchParams& params = FreshMatchParams();
    params.matchType = MatchType::MultiPlayer;
    params.p1Type = PlayerType::racket;  // no versus intro
    params.gamesToWinMatch = 3;
    scene = BuildMatchScene(true);
    classic = AddGameType<TableTennisClassic>(scene, MatchType::MultiPlayer);
    scene.starter->StartMatch(MatchType::MultiPlayer, classic);
    online = scene.match().As<TableTennisMultiplayerMatchController>();
    ASSERT_TRUE(online);
  }
  // The shared instances are cleared so that the next test does not begin with this one's network
  // and menu.
  void TearDown() override {
    ZbNetwork::SetInstance(nullptr);
    ZbSupportMenu::SetInstance(nullptr);
    EngineTest::TearDown();
  }

  // Counts by kind and leaves the bodies unread. A kind outside 0 to 16 is ignored, which keeps
  // the array index valid.
  struct Counter : ZbNetworkDeserializer {
    std::array<int, 17> kinds{};
    void Deserialize(int32_t kind, ZbNetwork&) override {
      if (kind >= 0 && kind < 17) ++kinds[kind];
    }
  };

  // Sends a header without a body, so it suits the kinds that the controller handles without
  // reading further, such as the start sync and the serve handshake. The step delivers it before
  // the call returns.
  void PeerSends(Kind kind) {
    peer->Send(K(kind), true, 0);
    engine::Runtime::Step();
  }
  // Both sides in the match (the local side's start sync answered).
  void Start() {
    // The scene gets a frame first, because the controller does not record a start sync while
    // canSendInitGameSync is still false.
    engine::Runtime::Step();
    PeerSends(Kind::InitGameSync);
    engine::Runtime::Step();
    ASSERT_TRUE(online->startedGame);
  }

  // Declared first and so destroyed last, after the two facades whose clients it made.
  RoomHub hub;
  std::shared_ptr<ZbNetworkRoomService> local;
  std::unique_ptr<ZbNetworkRoomService> peer;
  Counter counter;
  // Declared after the peer and the counter, so the connection closes before either of them goes
  // away.
  engine::ScopedConnection received;
  MatchScene scene;
  engine::Ref<TableTennisClassic> classic;
  engine::Ref<TableTennisMultiplayerMatchController> online;
  engine::LogCapture log;
};

TEST_F(OnlineControllerTest, NothingIsServedBeforeTheStartSync) {
  // At one sync a second, 2.5 seconds hold at least two of them, wherever the first one falls.
  engine::Runtime::RunFor(2.5f);
  EXPECT_FALSE(online->startedGame);
  EXPECT_EQ(scene.player(0).serves, 0);
  // The local side repeats its start sync once a second.
  EXPECT_GE(counter.kinds[K(Kind::InitGameSync)], 2);
  PeerSends(Kind::InitGameSync);
  engine::Runtime::Step();
  EXPECT_TRUE(online->startedGame);
  EXPECT_TRUE(log.Has("Received ZbNetworkMessageType.InitGameSync"));
  // The first serve is the local player's: announced, not started.
  EXPECT_EQ(counter.kinds[K(Kind::StartServe)], 1);
  EXPECT_EQ(scene.player(0).serves, 0);
  // The local serve is a handshake: the announcement goes out, and the stroke waits until the peer
  // confirms that it arrived.
  PeerSends(Kind::StartServeRecived);
  EXPECT_EQ(scene.player(0).serves, 1);
}

// A remote serve needs two things, the peer's announcement and the local call to StartServe.
// Whichever comes first must start nothing; the second starts one serve and sends one answer.
TEST_F(OnlineControllerTest, TheRemoteServeStartsOnceInEitherOrder) {
  Start();
  for (const bool announcementFirst : {true, false}) {
    SCOPED_TRACE(announcementFirst);
    // Both passes run in the same match, so serves and answers are compared with their values at
    // the start of the pass.
    const int before = scene.player(1).serves;
    const int answers = counter.kinds[K(Kind::StartServeRecived)];
    if (announcementFirst) {
      PeerSends(Kind::StartServe);
      EXPECT_EQ(scene.player(1).serves, before);
      online->StartServe(*online->remotePlayer());
    } else {
      online->StartServe(*online->remotePlayer());
      EXPECT_EQ(scene.player(1).serves, before);
      PeerSends(Kind::StartServe);
    }
    engine::Runtime::Step();
    EXPECT_EQ(scene.player(1).serves, before + 1);
    EXPECT_EQ(counter.kinds[K(Kind::StartServeRecived)], answers + 1);
    // With the flag down again, the second pass begins from the same state as the first.
    EXPECT_FALSE(online->canStartServeRemote);
  }
}

TEST_F(OnlineControllerTest, TheRemoteServeNeverTimesOutLocallyTheHumansAtFifteenSeconds) {
  Start();
  PeerSends(Kind::StartServeRecived);  // the human serves
  ASSERT_EQ(scene.player(0).serves, 1);
  scene.ball().serve = true;
  // The two runs bracket the limit of 15 seconds: nothing has happened at 14.5, and the timeout
  // has been counted by 15.5.
  engine::Runtime::RunFor(14.5f);
  EXPECT_EQ(online->timeoutCount[0], 0);
  engine::Runtime::RunFor(1.0f);
  EXPECT_EQ(online->timeoutCount[0], 1);
  // The human's timeout gives the point to the remote player, at score index 1, and that result is
  // sent to the peer once.
  EXPECT_EQ(classic->classic.score[1].points, 1);
  EXPECT_EQ(counter.kinds[K(Kind::GameScoreSync)], 1);
}

TEST_F(OnlineControllerTest, ScoreSyncsOutOfRangeAreRefused) {
  Start();
  // A point the peer judged is one of the match's points, as one judged here.
  std::vector<int> pointsTo;
  // The listener stays connected through both syncs, so the single entry expected at the end also
  // proves that the refused one awarded no point. A point without a winner would show up as -1.
  auto points = online->pointAwarded().Connect([&](const AwardPointParams& point) {
    pointsTo.push_back(point.playerThatWonPoint ? point.playerThatWonPoint->teamTag : -1);
  });
  MGameScoreSync bad;
  bad.p1Points = 30;
  bad.p1TotalPoints = 30;
  bad.servingPlayerTag = 0;
  bad.Send(*peer);
  engine::Runtime::Step();
  EXPECT_EQ(classic->classic.score[1].points, 0);
  EXPECT_TRUE(log.Contains("Score sync refused: points 30 : 0 end a game"));
  // Player 1 of the message is the peer's own player, so its 4 points and 1 game belong at index 1
  // here and the 2 points of player 2 at index 0.
  MGameScoreSync good;
  good.p1Points = 4;
  good.p1TotalPoints = 4;
  good.p2Points = 2;
  good.p2TotalPoints = 2;
  good.p1Games = 1;
  good.playerTagThatWonPoint = 0;
  good.servingPlayerTag = 0;
  good.Send(*peer);
  engine::Runtime::Step();
  // Taken whole, each side's own player first.
  EXPECT_EQ(classic->classic.score[1].points, 4);
  EXPECT_EQ(classic->classic.score[0].points, 2);
  EXPECT_EQ(classic->classic.score[1].games, 1);
  // The peer's server tag 0 is the local remote player.
  EXPECT_EQ(classic->servingPlayer, online->remotePlayer());
  // The peer's own player (its tag 0) won the point: here the remote player, tag 1.
  EXPECT_EQ(pointsTo, std::vector<int>{1});
}

TEST_F(OnlineControllerTest, LatePositionsAndNonFiniteValuesAreDropped) {
  Start();
  MRemotePosInfo pos;
  pos.realTime = 2.0f;
  pos.framerateScale = 1.0f;
  pos.Send(*peer);
  engine::Runtime::Step();
  EXPECT_EQ(online->lastReceivedRemotePosInfo.realTime, 2.0f);
  // Older than the 2.0 already kept, so it is dropped as late and the kept position stays.
  pos.realTime = 1.5f;
  pos.Send(*peer);
  engine::Runtime::Step();
  EXPECT_EQ(online->lastReceivedRemotePosInfo.realTime, 2.0f);
  EXPECT_EQ(online->droppedMessages, 1);
  // The time is newer than the last one kept, which leaves the NaN as the sole reason for the
  // drop.
  pos.realTime = 3.0f;
  pos.ballFlightTime = std::numeric_limits<float>::quiet_NaN();
  pos.Send(*peer);
  engine::Runtime::Step();
  EXPECT_EQ(online->droppedMessages, 2);
  // The infinite scale is refused before the toss handler sets the timescale, which is why the
  // pace is still 1 at the end.
  MStartServeToss toss;
  toss.framerateScale = std::numeric_limits<float>::infinity();
  toss.Send(*peer);
  engine::Runtime::Step();
  EXPECT_EQ(online->droppedMessages, 3);
  EXPECT_EQ(ZbGameTime::gameTimescale(), 1.0f);
}

TEST_F(OnlineControllerTest, OnlyBallsTheRemotePlayerHitAreJudgedHere) {
  Start();
  PeerSends(Kind::StartServeRecived);
  scene.Stroke(0, true);
  // The human's ball lands on the human's own half and then on the floor, which would end the
  // point if this side judged it.
  scene.ball().Report(HitObjectTag::Table, HalfOf(0));
  scene.ball().Report(HitObjectTag::Floor, 2.0f);
  // Leaves time for a delayed decision, so that the zero below does not just mean that the
  // judgement was still to come.
  engine::Runtime::RunFor(0.5f);
  EXPECT_EQ(classic->classic.score[0].points + classic->classic.score[1].points, 0);
  EXPECT_FALSE(log.Has("OnBallHitObject REMOTE"));
  // The human's stroke went out as a message.
  EXPECT_EQ(counter.kinds[K(Kind::HitBallMessage)] + counter.kinds[K(Kind::HitBallPhysicsMessage)], 1);
}

// A ball bouncing twice on its hitter's half is judged only on the phone of the remote player's
// side: the local player's fault is the peer's to call, the remote player's is called here.
TEST_F(OnlineControllerTest, ADoubleBounceIsJudgedOnlyForTheRemotePlayersShot) {
  // The first part is a normal rally: the human's ball touches half 0 then half 1, and the remote
  // player returns it to half 0. The human's next ball then bounces twice on half 0, a fault that
  // gives no point here and sends no sync.
  Start();
  PeerSends(Kind::StartServeRecived);
  scene.Stroke(0, true);
  scene.ball().Report(HitObjectTag::Table, HalfOf(0));
  scene.ball().Report(HitObjectTag::Table, HalfOf(1));
  scene.Stroke(1, false);
  scene.ball().Report(HitObjectTag::Table, HalfOf(0));
  scene.Stroke(0, false);
  scene.ball().Report(HitObjectTag::Table, HalfOf(0));
  scene.ball().Report(HitObjectTag::Table, HalfOf(0));
  engine::Runtime::RunFor(0.5f);
  EXPECT_EQ(classic->classic.score[0].points + classic->classic.score[1].points, 0);
  EXPECT_EQ(counter.kinds[K(Kind::GameScoreSync)], 0);

  // The same fault by the remote player, twice on half 1, is judged here: the human gets the point
  // and one score sync goes out.
  scene.Stroke(1, false);
  scene.ball().Report(HitObjectTag::Table, HalfOf(1));
  scene.ball().Report(HitObjectTag::Table, HalfOf(1));
  engine::Runtime::RunFor(0.5f);
  EXPECT_EQ(classic->classic.score[0].points, 1);
  EXPECT_EQ(classic->classic.score[1].points, 0);
  EXPECT_EQ(counter.kinds[K(Kind::GameScoreSync)], 1);
}

TEST_F(OnlineControllerTest, PositionsGoOutFifteenTimesASecond) {
  Start();
  // Positions sent during Start are left out by the difference. Four seconds at 15 a second make
  // 60, and the tolerance of 1 covers where the period falls between frames.
  const int before = counter.kinds[K(Kind::MRacketPos)];
  engine::Runtime::RunFor(4.0f);
  EXPECT_NEAR(counter.kinds[K(Kind::MRacketPos)] - before, 60, 1);
}

TEST_F(OnlineControllerTest, ChatLinesGoOnChannelOneAndShowOnTheBoards) {
  Start();
  online->OnSendMessage("Nice shot!");
  engine::Runtime::Step();
  EXPECT_EQ(counter.kinds[K(Kind::MultiplayerMessage)], 1);
  // On the wire: one reliable event on channel 1 holding a message of kind 6 with the line.
  auto spyClient = std::make_unique<facade_testing::SpyClient>();
  // The raw pointer is taken before the client moves into the facade. It stays valid as long as
  // tapped lives.
  facade_testing::SpyClient* spy = spyClient.get();
  auto tapped = std::make_shared<ZbNetworkRoomService>(std::move(spyClient), "app-id");
  tapped->Init();
  spy->Enter();
  // The recording facade is installed for this one call, and the hub's facade is put back at once
  // so that the peer's line below still arrives.
  ZbNetwork::SetInstance(tapped);
  online->OnSendMessage("Nice shot!");
  ZbNetwork::SetInstance(local);
  ASSERT_EQ(spy->raised.size(), 1u);
  EXPECT_EQ(spy->raised[0].code, 1);
  EXPECT_TRUE(spy->raised[0].reliable);
  EXPECT_EQ(spy->raised[0].channel, 1);
  EXPECT_EQ(K(Kind::MultiplayerMessage), 6);
  EXPECT_EQ(spy->raised[0].content, facade_testing::Bytes().s("Nice shot!").Message(6));
  std::string heard;
  auto c = online->chatReceived().Connect([&](const std::string& m) { heard = m; });
  MPresetMessage line;
  line.msg = "Good game";
  line.Send(*peer, 1);
  engine::Runtime::Step();
  EXPECT_EQ(heard, "Good game");
  EXPECT_TRUE(log.Has("Remote sent a message"));
}

// Each position of the peer rates the connection; when they stop coming, the worst band shows.
TEST_F(OnlineControllerTest, TheIndicatorRatesEachPositionAndShowsTheWorstBandWhenTheyStop) {
  Start();
  ASSERT_TRUE(scene.ui && scene.ui->connectionSpeedDisplay);
  const auto indicator = scene.ui->connectionSpeedDisplay->GetComponent<ConnectionSpeedIndicatorController>();
  ASSERT_TRUE(indicator && indicator->speedLabel);
  const auto config = ConnectionSpeedIndicatorConfig::instance();
  ASSERT_TRUE(config && config->GetWorstRange());
  const std::string best = config->GetRangeForScale(10, 1.0f)->name;
  // Guards the test itself: if the best and the worst band had the same name, the label checks
  // below could not tell them apart.
  ASSERT_NE(best, config->GetWorstRange()->name);
  MRemotePosInfo pos;
  pos.realTime = 1.0f;
  pos.framerateScale = 1.0f;
  pos.pingTime = 10;
  pos.Send(*peer);
  engine::Runtime::Step();
  EXPECT_EQ(indicator->speedLabel->text(), best);
  // Half the silence limit passes without a change. The full limit after it brings the silence to
  // 1.5 times the limit, which must show the worst band.
  engine::Runtime::RunFor(ConnectionSpeedIndicatorController::kSilenceSeconds * 0.5f);
  EXPECT_EQ(indicator->speedLabel->text(), best);
  engine::Runtime::RunFor(ConnectionSpeedIndicatorController::kSilenceSeconds);
  EXPECT_EQ(indicator->speedLabel->text(), config->GetWorstRange()->name);
  // The next position rates it again.
  pos.realTime = 2.0f;
  // This position's band differs from the worst one now shown, so the controller draws the label
  // again.
  pos.Send(*peer);
  engine::Runtime::Step();
  EXPECT_EQ(indicator->speedLabel->text(), best);
}

}  // namespace
