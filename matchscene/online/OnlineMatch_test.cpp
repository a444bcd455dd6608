// The online match in the game's own match scene against a scripted peer on the in-process
// room hub: start sync, serve handshake in both orders, positions at 15 a second, the peer's
// serves, swings and shots replayed, and the score in step to the match's end.
#include <bit>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "core/ZbGameTime.h"
#include "core/config/ConfigBase.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/MatchEventsDelegate.h"
#include "matchscene/MatchSceneContent.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "matchscene/online/TableTennisRemotePlayer.h"
#include "matchscene/rules/TableTennisClassic.h"
#include "matchscene/testing/MatchTestKit.h"
#include "matchscene/testing/ScriptedPeer.h"
#include "multiplayer/lobby/RankedMatchmaker.h"
#include "multiplayer/match/DisconnectHandler.h"
#include "multiplayer/network/RoomHub.h"
#include "multiplayer/network/RoomServerClient.h"
#include "multiplayer/network/ZbNetworkMessageType.h"
#include "multiplayer/network/ZbNetworkRoomService.h"
#include "multiplayer/network/testing/RedisProcess.h"
#include "multiplayer/room-server/RoomServer.h"
#include "platform/Analytics.h"
#include "platform/local/LocalSupportMenu.h"
#include "presentation/hud/DisconnectLabel.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/screens/IntroLayer.h"
#include "ui/Label.h"

namespace {

using namespace match_testing;
using Kind = ZbNetworkMessageType;
constexpr int K(Kind k) { return static_cast<int>(k); }

// Ends the match through the controller with the rules' winner.
struct EndingDelegate : MatchEventsDelegate {
  void StartMatch(MatchControllerInterface&) override {}
  std::optional<MatchEndScreen> MatchComplete(MatchControllerInterface& m) override {
    m.OnGameWon(m.Outcome().winnerTeamTag == 0);
    return std::nullopt;
  }
};

class OnlineMatchTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Random::InitState(5);
    engine::CommandLine::Set("autopilot", std::string("1"));
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(endLog);
    auto support = std::make_shared<LocalSupportMenu>();
    support->SetNetworkConnected(true);
    ZbSupportMenu::SetInstance(support);
  }
  void TearDown() override {
    ZbNetwork::SetInstance(nullptr);
    ZbSupportMenu::SetInstance(nullptr);
    Seam<MatchEndServices>::Emplace();
    engine::CommandLine::Set("autopilot", std::nullopt);
    EngineTest::TearDown();
  }

  // Both phones in one room of the hub; the local facade is the game's.
  void Meet(const std::string& room) { Meet(room, hub.NewClient(), hub.NewClient()); }
  void Meet(const std::string& room, std::unique_ptr<RoomServiceClient> localClient,
            std::unique_ptr<RoomServiceClient> peerClient) {
    local = std::make_shared<ZbNetworkRoomService>(std::move(localClient), "app-id");
    local->Init();
    ZbNetwork::SetInstance(local);
    peer = std::make_unique<ScriptedPeer>(std::move(peerClient));
    ASSERT_TRUE(local->Start("tabletennis"));
    ASSERT_TRUE(peer->network().Start("tabletennis"));
    ASSERT_TRUE(StepUntil([&] { return local->isReady() && peer->network().isReady(); }));
    ASSERT_TRUE(local->CreateRoom(room, "", 2, false));
    ASSERT_TRUE(StepUntil([&] { return local->client().roomName() == room && local->isReady(); }));
    ASSERT_TRUE(peer->network().JoinRoom(room));
    ASSERT_TRUE(StepUntil([&] { return local->ConnectedPlayers() == 1 && peer->network().ConnectedPlayers() == 1; }));
  }
  // Frames (paced on the wall clock when a room server carries the events) until done().
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
      if (done()) return true;
      engine::Runtime::Step();
      if (paced) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  void StartMatch(int pointsToWin = 11) {
    MatchParameters::MatchParams& params = FreshMatchParams();
    params.matchType = MatchType::MultiPlayer;
    params.pointsToWinGame = pointsToWin;
    peer->score.pointsToWin = pointsToWin;
    params.gamesToWinMatch = 1;
    params.multiplayerParams.activeTag = 0;
    params.multiplayerParams.supportRoomNameGUID = "tabletennis-support";
    // As the rooms asset will: the end of the match goes to the controller.
    params.eventsDelegate = std::make_shared<EndingDelegate>();
    content = MatchSceneContent::Build();
    engine::Runtime::Step();
    online = content.match().As<TableTennisMultiplayerMatchController>();
    ASSERT_TRUE(online);
    classic = online->gameType.As<TableTennisClassic>();
    ASSERT_TRUE(classic);
  }

  void Frame() {
    engine::Runtime::Step();
    if (paced) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    peer->Update(engine::Time::unscaledDeltaTime());
    if (content.intro && content.intro->touchToContinue && content.intro->touchToContinue->activeSelf()) {
      content.intro->OnTouchToContinue();
    }
  }

  // The local score and the peer's mirror agree (each side's own player first).
  void ExpectInStep(const std::string& when) {
    for (int tag = 0; tag < 2; ++tag) {
      EXPECT_EQ(classic->classic.score[tag].totalPoints, peer->score.score[1 - tag].totalPoints) << when;
      EXPECT_EQ(classic->classic.score[tag].games, peer->score.score[1 - tag].games) << when;
    }
  }

  bool paced = false;
  engine::LogCapture log_;
  std::shared_ptr<RecordingEndServices::Log> endLog = std::make_shared<RecordingEndServices::Log>();
  RoomHub hub;
  std::shared_ptr<ZbNetworkRoomService> local;
  std::unique_ptr<ScriptedPeer> peer;
  MatchSceneContent content;
  engine::Ref<TableTennisMultiplayerMatchController> online;
  engine::Ref<TableTennisClassic> classic;
};

TEST_F(OnlineMatchTest, AWholeMatchAgainstTheScriptedPeerStaysInStep) {
  for (const float serveDelay : {0.0f, 5.0f}) {
    SCOPED_TRACE(serveDelay);
    engine::Runtime::Reset();
    engine::Random::InitState(5);
    engine::LogCapture log;
    Meet("match-room-" + std::to_string(static_cast<int>(serveDelay)));
    peer->serveDelay = serveDelay;
    StartMatch();
    // The start sync: nothing is served before both sides are in.
    for (int i = 0; i < 600 && !online->startedGame; ++i) Frame();
    ASSERT_TRUE(online->startedGame);
    EXPECT_GE(online->sentKinds[K(Kind::InitGameSync)], 1);
    EXPECT_EQ(online->receivedKinds[K(Kind::InitGameSync)], 1);
    const float startedAt = engine::Time::time();
    const size_t positionsBefore = peer->positionTimes.size();

    // 15 game minutes at most.
    for (int i = 0; i < 60 * 60 * 15 && !online->gameDone; ++i) {
      Frame();
    }
    ASSERT_TRUE(online->gameDone) << "the match did not end";
    const float playedFor = engine::Time::time() - startedAt;
    for (int i = 0; i < 30; ++i) Frame();
    ExpectInStep("at the end");
    EXPECT_TRUE(peer->matchOver);
    const int points = classic->classic.score[0].totalPoints + classic->classic.score[1].totalPoints;
    EXPECT_GE(points, 11);
    EXPECT_EQ(peer->syncsSent + peer->syncsReceived, points);

    // Every point began with one serve: the remote player's started on the local answer
    // (kind 11 sent), the local player's on the peer's answer (kind 11 received).
    const int serves =
        online->sentKinds[K(Kind::StartServeRecived)] + online->receivedKinds[K(Kind::StartServeRecived)];
    EXPECT_GE(serves, points);
    EXPECT_LE(serves, points + 2);  // an autopilot toss that fell is served again
    EXPECT_EQ(online->sentKinds[K(Kind::StartServeRecived)], peer->received[K(Kind::StartServeRecived)]);
    EXPECT_GT(online->sentKinds[K(Kind::StartServeRecived)], 0);
    EXPECT_GT(online->receivedKinds[K(Kind::StartServeRecived)], 0);

    // Positions at 15 a second of game time.
    const double positions = static_cast<double>(peer->positionTimes.size() - positionsBefore);
    EXPECT_NEAR(positions / playedFor, 15.0, 0.5);
    for (size_t i = 1; i < peer->positionTimes.size(); ++i) {
      ASSERT_LE(peer->positionTimes[i - 1], peer->positionTimes[i]);
    }

    // The peer's serves, swings and shots were replayed on the remote player.
    auto* remote = dynamic_cast<TableTennisRemotePlayer*>(online->remotePlayer().get());
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->tossesStarted, peer->sent[K(Kind::StartServeToss)]);
    EXPECT_EQ(remote->swingsStarted, peer->sent[K(Kind::StartSwipe)]);
    EXPECT_EQ(remote->shotsReplayed, peer->sent[K(Kind::HitBallPhysicsMessage)]);
    EXPECT_GT(remote->shotsReplayed, 0);
    EXPECT_EQ(online->droppedMessages, 0);
    EXPECT_TRUE(std::isfinite(ZbGameTime::gameTimescale()));
    EXPECT_TRUE(log.Has("Received ZbNetworkMessageType.InitGameSync"));
  }
}

// The same match through two room servers on one Redis, the events 40 +- 10 ms late and every
// 20th unreliable one (5 % of the positions) dropped: both sides end with the same score.
TEST_F(OnlineMatchTest, AMatchThroughTwoRoomServersWithLatencyAndDropsEndsInStep) {
  RedisProcess redis;
  ASSERT_TRUE(redis.running()) << redis.error();
  std::vector<std::unique_ptr<RoomServer>> servers;
  for (int k = 0; k < 2; ++k) {
    RoomServerOptions options;
    options.redisPort = redis.port();
    options.addedLatencyMs = 40;
    options.latencyJitterMs = 10;
    options.dropEveryNthUnreliable = 20;
    servers.push_back(std::make_unique<RoomServer>(options));
    std::string error;
    ASSERT_TRUE(servers.back()->Start(&error)) << error;
  }
  paced = true;
  engine::LogCapture log;
  Meet("served-room", std::make_unique<RoomServerClient>("127.0.0.1", servers[0]->port()),
       std::make_unique<RoomServerClient>("127.0.0.1", servers[1]->port()));
  StartMatch(5);
  const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  while (!online->gameDone && std::chrono::steady_clock::now() < wallEnd) Frame();
  ASSERT_TRUE(online->gameDone) << "the match did not end";
  for (int i = 0; i < 60; ++i) Frame();
  ExpectInStep("at the end");
  EXPECT_TRUE(peer->matchOver);
  // Some positions were dropped; none was taken out of order.
  const int positionsSent = online->sentKinds[K(Kind::MRacketPos)];
  EXPECT_LT(static_cast<int>(peer->positionTimes.size()), positionsSent);
  EXPECT_GT(static_cast<int>(peer->positionTimes.size()), positionsSent * 9 / 10);
  EXPECT_TRUE(std::isfinite(ZbGameTime::gameTimescale()));
  ZbNetwork::SetInstance(nullptr);
  peer.reset();
  local.reset();
}

// The peer's room server dies mid-match: its player leaves the room within the presence expiry,
// the local phone counts down from 17 and wins when the opponent does not come back.
TEST_F(OnlineMatchTest, ARoomServerKilledMidMatchEndsInTheWaitAndItsOutcome) {
  RedisProcess redis;
  ASSERT_TRUE(redis.running()) << redis.error();
  std::vector<std::unique_ptr<RoomServer>> servers;
  for (int k = 0; k < 2; ++k) {
    RoomServerOptions options;
    options.redisPort = redis.port();
    options.presenceTtlMs = 600;
    options.presenceRefreshMs = 150;
    servers.push_back(std::make_unique<RoomServer>(options));
    std::string error;
    ASSERT_TRUE(servers.back()->Start(&error)) << error;
  }
  paced = true;
  engine::LogCapture log;
  Meet("doomed-room", std::make_unique<RoomServerClient>("127.0.0.1", servers[0]->port()),
       std::make_unique<RoomServerClient>("127.0.0.1", servers[1]->port()));
  StartMatch(11);
  const auto until = [&](const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) Frame();
    return done();
  };
  ASSERT_TRUE(until([&] { return peer->syncsSent + peer->syncsReceived >= 2; }, 60));
  servers[1]->Abandon();
  ASSERT_TRUE(until([&] { return !online->disconnectHandler->isConnectionOk(); }, 20));
  EXPECT_EQ(online->disconnectHandler->opponentExits, 1);
  Frame();
  EXPECT_EQ(content.ui->disconnectLabel->timeLabel->text(), "You win in: 17");
  ASSERT_TRUE(until([&] { return online->gameDone; }, 60));
  EXPECT_TRUE(log.Has("Centre message: Opponent timed out!"));
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_EQ(classic->classic.MatchWinner(), 0);
  ZbNetwork::SetInstance(nullptr);
  peer.reset();
  local.reset();
}

// Random message streams from the peer (every kind, fields of random bytes, non-finite floats
// among them) in the match scene: nothing breaks, the time scale stays finite and positive, and
// the score stays one of the rules' scores.
TEST_F(OnlineMatchTest, RandomMessageStreamsLeaveTheMatchSound) {
  for (const uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    engine::Runtime::Reset();
    Meet("noisy-room-" + std::to_string(seed));
    StartMatch(11);
    std::mt19937 random(seed);
    const auto word = [&]() -> int32_t {
      switch (random() % 6) {
        case 0: return static_cast<int32_t>(random() % 40) - 5;
        case 1: return std::bit_cast<int32_t>(std::numeric_limits<float>::quiet_NaN());
        case 2: return std::bit_cast<int32_t>(std::numeric_limits<float>::infinity());
        case 3: return std::bit_cast<int32_t>(static_cast<float>(random() % 2000) / 100.0f - 10.0f);
        case 4: return static_cast<int32_t>(random());
        default: return 0;
      }
    };
    ZbNetwork& n = peer->network();
    for (int frame = 0; frame < 60 * 60; ++frame) {
      for (uint32_t m = random() % 3; m > 0; --m) {
        n.BeginWrite(static_cast<int32_t>(random() % 18));
        for (uint32_t f = random() % 40; f > 0; --f) n.AddInt(word());
        n.EndWrite();
        n.Send(true, 0);
      }
      Frame();
      const float scale = ZbGameTime::gameTimescale();
      ASSERT_TRUE(std::isfinite(scale) && scale > 0.0f) << frame;
      MGameScoreSync own;
      own.p1Points = classic->classic.score[0].points;
      own.p2Points = classic->classic.score[1].points;
      own.p1TotalPoints = classic->classic.score[0].totalPoints;
      own.p2TotalPoints = classic->classic.score[1].totalPoints;
      own.p1Games = classic->classic.score[0].games;
      own.p2Games = classic->classic.score[1].games;
      ASSERT_EQ(classic->classic.SyncProblem(own), "") << frame;
    }
  }
}

// The peer drops out and comes back within the wait: both phones meet in the support room, the
// waiting phone's player wins the interrupted point and both show the same score.
TEST_F(OnlineMatchTest, ThePhonesMeetAgainInTheSupportRoomAndTheWaitingSideWinsThePoint) {
  Meet("first-room");
  local->client().SetAutoJoinLobby(true);
  StartMatch(11);
  const auto until = [&](const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  };
  ASSERT_TRUE(until([&] { return peer->syncsSent + peer->syncsReceived >= 2; }, 60 * 120));
  ASSERT_TRUE(until([&] { return online->startedGame && classic->servingPlayer; }, 600));
  peer->network().StopServer();
  ASSERT_TRUE(until([&] { return !online->disconnectHandler->isConnectionOk(); }, 600));
  for (int i = 0; i < 120; ++i) Frame();
  // What the waiting phone holds while the peer is away (a sync the peer sent before it left
  // may have come in meanwhile).
  const int humanPoints = classic->classic.score[0].totalPoints;
  EXPECT_EQ(content.ui->disconnectLabel->timeLabel->text(), "You win in: 15");
  // The peer comes back to the support room named in the intro.
  const std::string app = ConfigBase::instance().GetMatchServerAppName();
  peer->network().client().SetAutoJoinLobby(true);
  ASSERT_TRUE(peer->network().Start(app));
  ASSERT_TRUE(until([&] { return peer->network().isReady(); }, 600));
  ASSERT_TRUE(until(
      [&] {
        if (peer->network().ConnectedPlayers() == 0 && peer->network().isReady()) {
          peer->network().JoinRoom("tabletennis-support");
        }
        return online->disconnectHandler->isConnectionOk();
      },
      60 * 10));
  EXPECT_TRUE(log_.Has("Returning to Both Connected"));
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(classic->classic.score[0].totalPoints, humanPoints + 1);
  ExpectInStep("after the reconnection");
}

}  // namespace

namespace {

// The result screen's rematch against the scripted peer: the side that answers second starts the
// rematch with the first server swapped; a declined or vanished peer makes the button leave.
TEST_F(OnlineMatchTest, TheRematchNeedsBothAnswersInEitherOrder) {
  enum class Peer { AcceptsLater, AcceptedFirst, Declines, Leaves };
  for (const Peer peerDoes : {Peer::AcceptsLater, Peer::AcceptedFirst, Peer::Declines, Peer::Leaves}) {
    SCOPED_TRACE(static_cast<int>(peerDoes));
    engine::Runtime::Reset();
    engine::Random::InitState(5);
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(endLog);
    Meet("rematch-room-" + std::to_string(static_cast<int>(peerDoes)));
    StartMatch(2);
    const engine::Ref<Analytics> analytics = Analytics::instance();
    ASSERT_TRUE(analytics);
    size_t reportedFrom = analytics->composedEvents().size();
    const auto reportedSince = [&](size_t from) {
      return std::vector<std::string>(analytics->composedEvents().begin() + static_cast<std::ptrdiff_t>(from),
                                      analytics->composedEvents().end());
    };
    for (int i = 0; i < 60 * 60 * 10 && !online->gameDone; ++i) Frame();
    ASSERT_TRUE(online->gameDone);
    ASSERT_TRUE(online->hasEnded());
    const auto& mp = MatchParameters::InitParameters()->multiplayerParams;
    EXPECT_FALSE(mp.isRematch);
    const std::string room = RankedMatchmaker::RoomTypeName(mp.roomType);
    EXPECT_EQ(reportedSince(reportedFrom),
              (std::vector<std::string>{"GameEnd:OnlineMultiplayer:" + room, "Multiplayer:Durations:" + room}));
    reportedFrom = analytics->composedEvents().size();
    const auto peerAccepts = [&] {
      MRematchAccept accept;
      accept.opponentLevel = 7;
      accept.coins = 300;
      accept.eloRank = 1e9f;  // held to the cap
      accept.Send(peer->network());
      for (int i = 0; i < 10; ++i) Frame();
    };
    switch (peerDoes) {
      case Peer::AcceptsLater:
        online->OnRematch();
        EXPECT_EQ(online->myRematchStatus, RematchStatus::Accepted);
        EXPECT_EQ(online->sentKinds[K(Kind::AcceptRematch)], 1);
        EXPECT_FALSE(mp.isRematch) << "waiting for the peer";
        peerAccepts();
        break;
      case Peer::AcceptedFirst:
        peerAccepts();
        EXPECT_EQ(online->opponentRematchStatus, RematchStatus::Accepted);
        EXPECT_FALSE(mp.isRematch) << "waiting for the local answer";
        online->OnRematch();
        break;
      case Peer::Declines:
        peer->network().Send(K(Kind::DeclineRematch), true, 0);
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_TRUE(online->HasOpponentDeclinedRematch());
        online->OnRematch();
        break;
      case Peer::Leaves:
        peer->network().LeaveRoom();
        for (int i = 0; i < 30; ++i) Frame();
        EXPECT_TRUE(online->HasOpponentDeclinedRematch()) << "a peer gone counts as declined";
        online->OnRematch();
        break;
    }
    const bool rematch = peerDoes == Peer::AcceptsLater || peerDoes == Peer::AcceptedFirst;
    const std::string rematchEvent = "GameEnd:OnlineMultiplayer:Rematch:" + room;
    EXPECT_EQ(reportedSince(reportedFrom),
              rematch ? (std::vector<std::string>{rematchEvent + ":sent", rematchEvent + ":accepted"})
                      : std::vector<std::string>{})
        << "the first answer is sent, the second accepted; a declined or vanished peer nothing";
    EXPECT_EQ(mp.isRematch, rematch);
    EXPECT_EQ(mp.activeTag, rematch ? 1 : 0) << "the first server swaps";
    if (rematch) {
      EXPECT_EQ(mp.opponentLevel, 7);
      EXPECT_EQ(mp.opponentCoins, 300);
      EXPECT_EQ(mp.eloRank, static_cast<float>(ConfigBase::instance().eloCap));
    } else {
      EXPECT_EQ(online->myRematchStatus, RematchStatus::Declined);
      EXPECT_GE(online->sentKinds[K(Kind::DeclineRematch)], 1) << "leaving tells the peer";
    }
  }
}

}  // namespace
