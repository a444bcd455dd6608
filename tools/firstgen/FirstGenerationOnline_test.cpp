// Two first-generation online matches in one process, one per phone, over the in-process room
// hub: the start sync, the serve handshake, positions, replayed strokes, the split referee and
// the score in step to the end; time-outs, rematches, disconnects and hostile messages.
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/MatchParameters.h"
#include "matchscene/MatchEndServices.h"
#include "multiplayer/match/OnlineLagRules.h"
#include "multiplayer/network/MatchMessages.h"
#include "multiplayer/network/RoomHub.h"
#include "multiplayer/network/ZbNetworkMessageType.h"
#include "multiplayer/network/ZbNetworkRoomService.h"
#include "platform/local/LocalSupportMenu.h"
#include "progression/ZbPlayerSettings.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/FirstGenerationScene.h"
#include "tools/firstgen/GameStartScript.h"
#include "tools/firstgen/HumanPlayer.h"
#include "tools/firstgen/MultiplayerMatchController.h"
#include "tools/firstgen/RemotePlayer.h"
#include "tools/firstgen/SingleTableTennis.h"

namespace firstgen {
namespace {

// The human's autopilot is a switch of the developer build only: in a player build the human
// waits for touches, so a test that needs it to play is skipped there.
constexpr bool kAutopilotBuilt = TT_DEVELOPER_BUILD;
constexpr const char* kNoAutopilot = "needs the human's autopilot, which only a developer build has";

using Kind = ZbNetworkMessageType;
constexpr int K(Kind k) { return static_cast<int>(k); }

// Counts the ways out of the match.
struct CountingEndServices : MatchEndServices {
  explicit CountingEndServices(std::shared_ptr<int> menus) : menus_(std::move(menus)) {}
  void LoadMultiplayerMenu() override { ++*menus_; }
  void LoadMain() override {}
  void ReloadMatch() override {}
  std::shared_ptr<int> menus_;
};

class FirstGenerationOnlineTest : public ::testing::Test {
 protected:
  struct Phone {
    std::shared_ptr<ZbNetworkRoomService> network;
    std::shared_ptr<MatchParameters::MatchParams> params;
    engine::Ref<GameStartScript> starter;
    engine::Ref<MultiplayerMatchController> match;
    int reloads = 0;
    SingleTableTennis& rules() const { return *match->gameType; }
  };

  void SetUp() override {
    engine::Runtime::Reset();
    engine::Time::SetTimeScale(1.0f);
    ZbPlayerSettings::ResetInstance();
    engine::Random::InitState(3);
    engine::Runtime::SetFrameRate(60);
    engine::CommandLine::Set("autopilot", std::string("1"));
    support = std::make_shared<LocalSupportMenu>();
    support->SetNetworkConnected(true);
    ZbSupportMenu::SetInstance(support);
    Seam<MatchEndServices>::Emplace<CountingEndServices>(menus);
  }
  void TearDown() override {
    ZbNetwork::SetInstance(nullptr);
    ZbSupportMenu::SetInstance(nullptr);
    Seam<MatchEndServices>::Emplace();
    MatchParameters::InitParameters(nullptr);
    engine::CommandLine::Clear();
    engine::Runtime::Reset();
    engine::Time::SetTimeScale(1.0f);
  }

  bool StepUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) engine::Runtime::Step();
    return done();
  }

  // Both phones in one room of the hub.
  void Meet(const std::string& room) {
    for (Phone* phone : {&a, &b}) {
      phone->network = std::make_shared<ZbNetworkRoomService>(hub.NewClient(), "app-id");
      phone->network->Init();
      ASSERT_TRUE(phone->network->Start("tabletennis"));
    }
    ASSERT_TRUE(StepUntil([&] { return a.network->isReady() && b.network->isReady(); }));
    ASSERT_TRUE(a.network->CreateRoom(room, "", 2, false));
    ASSERT_TRUE(StepUntil([&] { return a.network->client().roomName() == room && a.network->isReady(); }));
    ASSERT_TRUE(b.network->JoinRoom(room));
    ASSERT_TRUE(StepUntil([&] { return a.network->ConnectedPlayers() == 1 && b.network->ConnectedPlayers() == 1; }));
  }

  // Each phone's scene is built while its own facade and match parameters are the ones in use.
  void Open(Phone& phone, int activeTag, int points) {
    phone.params = MatchParameters::MatchParams::CreateDefault();
    phone.params->matchType = MatchType::MultiPlayer;
    phone.params->pointsToWinGame = points;
    phone.params->gamesToWinMatch = 1;
    phone.params->multiplayerParams.activeTag = activeTag;
    phone.params->multiplayerParams.supportRoomNameGUID = "firstgen-support";
    ZbNetwork::SetInstance(phone.network);
    MatchParameters::InitParameters(phone.params);
    phone.starter = FirstGenerationScene::Build();
    // One table in the world: the second phone's ball meets the first one's solids.
    if (&phone == &b) phone.starter->loadArena = false;
    engine::Runtime::Step();
    ASSERT_TRUE(phone.starter->match);
    phone.match = phone.starter->match.As<MultiplayerMatchController>();
    ASSERT_TRUE(phone.match);
    Phone* self = &phone;
    phone.match->reloadMatch = [self] { ++self->reloads; };
  }
  void OpenBoth(int points) {
    Meet("firstgen-room");
    Open(a, 0, points);
    Open(b, 1, points);
  }

  // Frames to the end of the match. The autopilots' own misses are off: each point one phone's
  // player lets the ball go after six strokes, the second phone's two points in three, so both
  // phones award points.
  bool PlayToTheEnd() {
    for (Phone* phone : {&a, &b}) phone->match->human()->autoMissChance = 0.0f;
    return StepUntil(
        [&] {
          const int points =
              a.match->sentKinds[K(Kind::GameScoreSync)] + a.match->receivedKinds[K(Kind::GameScoreSync)];
          Phone& stopper = points % 3 != 2 ? b : a;
          Phone& other = points % 3 != 2 ? a : b;
          HumanPlayer& letsGo = *stopper.match->human();
          const bool stop = stopper.rules().numShotsInPoint >= 6;
          if (stop && letsGo.autoPilot) {
            // The paddle steps aside and stays there.
            letsGo.StopAllCoroutines();
            const engine::Vector3 p = letsGo.racketPos();
            letsGo.racket->SetPosition({3.0f, p.y, p.z});
          }
          letsGo.autoPilot = !stop;
          other.match->human()->autoPilot = true;
          return a.match->gameDone && b.match->gameDone;
        },
        60 * 60 * 15);
  }

  // The two phones' scores agree (each one's own team first).
  void ExpectInStep(const std::string& when) {
    for (int tag = 0; tag < 2; ++tag) {
      EXPECT_EQ(a.rules().score[tag].points, b.rules().score[1 - tag].points) << when;
      EXPECT_EQ(a.rules().score[tag].games, b.rules().score[1 - tag].games) << when;
    }
  }

  TempDataDir dir;
  engine::LogCapture log;
  std::shared_ptr<LocalSupportMenu> support;
  std::shared_ptr<int> menus = std::make_shared<int>(0);
  RoomHub hub;
  Phone a;
  Phone b;
};

TEST_F(FirstGenerationOnlineTest, TwoPhonesPlayAWholeMatchInStep) {
  OpenBoth(5);
  // The start sync: the phone of tag 1 serves nothing until the other one asks.
  ASSERT_TRUE(StepUntil([&] { return a.match->startedGame && b.match->startedGame; }));
  EXPECT_EQ(b.match->sentKinds[K(Kind::StartServe)], 0);
  ASSERT_TRUE(StepUntil([&] { return b.match->sentKinds[K(Kind::StartServeRecived)] == 1; }));
  EXPECT_TRUE(b.match->remote()->isInServe) << "the peer's toss shows first";
  ASSERT_TRUE(StepUntil([&] { return a.match->human()->isInServe; }));

  const float startedAt = engine::Time::time();
  ASSERT_TRUE(PlayToTheEnd()) << "no end";
  const float playedFor = engine::Time::time() - startedAt;
  for (int i = 0; i < 10; ++i) engine::Runtime::Step();
  ExpectInStep("at the end");
  const SingleTableTennis::TableTennisScore& a0 = a.rules().score[0];
  const SingleTableTennis::TableTennisScore& a1 = a.rules().score[1];
  EXPECT_EQ(a0.games + a1.games, 1);
  EXPECT_NE(a.rules().playerThatWon()->teamTag, b.rules().playerThatWon()->teamTag) << "one winner, seen from both";

  // Every point was judged by one phone, which sent its score.
  const int points = a.match->sentKinds[K(Kind::GameScoreSync)] + b.match->sentKinds[K(Kind::GameScoreSync)];
  EXPECT_GE(points, 5);
  EXPECT_EQ(a.match->receivedKinds[K(Kind::GameScoreSync)], b.match->sentKinds[K(Kind::GameScoreSync)]);
  EXPECT_GT(a.match->sentKinds[K(Kind::GameScoreSync)], 0);
  EXPECT_GT(b.match->sentKinds[K(Kind::GameScoreSync)], 0);
  // Each serve was asked for once and answered once.
  for (const Phone* p : {&a, &b}) {
    const Phone* other = p == &a ? &b : &a;
    EXPECT_EQ(p->match->sentKinds[K(Kind::StartServe)], other->match->sentKinds[K(Kind::StartServeRecived)]);
  }
  EXPECT_GE(a.match->sentKinds[K(Kind::StartServe)] + b.match->sentKinds[K(Kind::StartServe)], points);
  // Every stroke was replayed on the other phone.
  EXPECT_EQ(b.match->remote()->strokes, a.match->sentKinds[K(Kind::HitBallMessage)]);
  EXPECT_EQ(a.match->remote()->strokes, b.match->sentKinds[K(Kind::HitBallMessage)]);
  EXPECT_GT(a.match->remote()->strokes, points / 2);
  // Positions at 15 a second of game time.
  EXPECT_NEAR(a.match->sentKinds[K(Kind::MRacketPos)] / playedFor, 15.0, 0.5);
  EXPECT_EQ(a.match->droppedMessages + b.match->droppedMessages, 0);
  EXPECT_TRUE(log.Has("Received ZbNetworkMessageType.InitGameSync"));

  // A rematch, the first phone asking first: each phone loads the match once.
  a.match->MatchInterfaceOnRematch();
  ASSERT_TRUE(StepUntil([&] { return b.match->opponentRematchStatus == RematchStatus::Accepted; }));
  EXPECT_EQ(b.reloads, 0);
  b.match->MatchInterfaceOnRematch();
  ASSERT_TRUE(StepUntil([&] { return a.reloads == 1; }));
  EXPECT_EQ(b.reloads, 1);
  b.match->MatchInterfaceOnRematch();
  EXPECT_EQ(b.reloads, 1);
}

TEST_F(FirstGenerationOnlineTest, ARematchAskedTheOtherWayRoundOrDeclinedLeaves) {
  OpenBoth(5);
  ASSERT_TRUE(StepUntil([&] { return a.match->startedGame && b.match->startedGame; }));
  a.match->OnGameWon(true);
  b.match->OnGameWon(false);
  b.match->onRematch(true);
  ASSERT_TRUE(StepUntil([&] { return a.match->opponentRematchStatus == RematchStatus::Accepted; }));
  a.match->onRematch(true);
  ASSERT_TRUE(StepUntil([&] { return b.reloads == 1; }));
  EXPECT_EQ(a.reloads, 1);

  // Leaving declines: the other phone's rematch button leaves too.
  a.match->onRematch(false);
  EXPECT_EQ(*menus, 1);
  ASSERT_TRUE(StepUntil([&] { return b.match->HasOpponentDeclinedRematch(); }));
  b.match->MatchInterfaceOnRematch();
  EXPECT_EQ(*menus, 2);
  EXPECT_EQ(b.reloads, 1);
}

TEST_F(FirstGenerationOnlineTest, AServeNotStruckIn15SecondsGivesThePointAway) {
  engine::CommandLine::Set("autopilot", std::nullopt);
  OpenBoth(5);
  ASSERT_TRUE(StepUntil([&] { return a.match->human() && a.match->human()->isInServe; }));
  ASSERT_TRUE(StepUntil([&] { return b.rules().score[0].points == 1; }, 60 * 20));
  EXPECT_EQ(a.rules().score[1].points, 1);
  EXPECT_EQ(a.rules().score[0].points, 0);
  EXPECT_GE(engine::Time::time(), MultiplayerMatchController::kServeTimeoutSeconds);
  ExpectInStep("after the time-out");
}

TEST_F(FirstGenerationOnlineTest, HostileMessagesAreRefusedAndTheMatchGoesOn) {
  OpenBoth(5);
  ASSERT_TRUE(StepUntil([&] { return a.match->startedGame && b.match->startedGame; }));
  const int before = a.rules().score[0].points + a.rules().score[1].points;
  ZbNetwork& peer = *b.network;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Sync {
    const char* what;
    MGameScoreSync record;
  };
  MGameScoreSync tag;
  tag.playerTagThatWonPoint = -2;
  MGameScoreSync serving;
  serving.servingPlayerTag = 5;
  MGameScoreSync points;
  points.p1Points = 40;
  MGameScoreSync negative;
  negative.p2Points = -1;
  MGameScoreSync games;
  games.p1Games = 3;
  for (const Sync& s : {Sync{"winner -2", tag}, Sync{"serving 5", serving}, Sync{"40 points", points},
                        Sync{"-1 points", negative}, Sync{"3 games", games}}) {
    s.record.Send(peer);
  }
  MHitBall shot;
  shot.timeToLand = nan;
  shot.Send(peer);
  MRemotePosInfo position;
  position.playerPosition = {nan, 0.0f, 0.0f};
  position.Send(peer);
  MRematchAccept rematch;
  rematch.eloRank = std::numeric_limits<float>::infinity();
  rematch.Send(peer);
  ASSERT_TRUE(StepUntil([&] { return a.match->droppedMessages == 8; }));
  EXPECT_EQ(a.rules().score[0].points + a.rules().score[1].points, before);
  EXPECT_EQ(a.match->opponentRematchStatus, RematchStatus::Unknown);
  EXPECT_TRUE(std::isfinite(a.match->remote()->desiredPosition.x));

  // Values out of band are held to what a stroke can have.
  MHitBall wild;
  wild.ballPosition = {100.0f, 0.9f, 1.0f};
  wild.landingPosition = {0.3f, 0.76f, -1000.0f};
  wild.timeToLand = -3.0f;
  wild.racketTimeScale = 0.0f;
  ASSERT_TRUE(MultiplayerMatchController::TakeShot(wild));
  EXPECT_LE(std::fabs(wild.ballPosition.x), 6.0f);
  EXPECT_LE(std::fabs(wild.landingPosition.z), 8.0f);
  EXPECT_GT(wild.timeToLand, 0.0f);
  EXPECT_GT(wild.racketTimeScale, 0.0f);

  // The match still ends, in step.
  ASSERT_TRUE(PlayToTheEnd());
  for (int i = 0; i < 10; ++i) engine::Runtime::Step();
  ExpectInStep("at the end");
}

TEST_F(FirstGenerationOnlineTest, DisconnectsWaitOrEndTheMatch) {
  if (!kAutopilotBuilt) GTEST_SKIP() << kNoAutopilot;
  OpenBoth(5);
  ASSERT_TRUE(StepUntil([&] { return a.match->startedGame && b.match->startedGame; }));
  ASSERT_TRUE(StepUntil([&] { return a.match->ball->isBallInGame; }));
  // With the device online the match waits: the ball is out of play.
  a.match->OnDisconnect();
  EXPECT_FALSE(a.match->ball->isBallInGame);
  EXPECT_FALSE(a.match->gameDone);
  a.match->UpdateWaitingTime(12.0f);
  // Offline it ends at once as a loss.
  support->SetNetworkConnected(false);
  bool won = true;
  auto ended = a.match->onGameWon().Connect([&won](bool w) { won = w; });
  a.match->OnDisconnect();
  EXPECT_TRUE(a.match->gameDone);
  EXPECT_FALSE(won);
  // A forfeit of the other side wins; the end is reported once.
  int ends = 0;
  auto counted = b.match->onGameWon().Connect([&](bool w) {
    ++ends;
    won = w;
  });
  b.match->OnGameShouldFinishBecauseOfDisconnect(false, "Opponent timed out!");
  b.match->OnGameShouldFinishBecauseOfDisconnect(true, "again");
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(won);
}

// A human stroke's lag numbers through both controllers, with an 80 ms round trip on both phones
// (T the time to the stroke's bounce on the far half): the sender slows its flight by its own
// ping and the peer's part above 50 ms, the receiver speeds its replay up by 50 ms at most.
TEST_F(FirstGenerationOnlineTest, AStrokesLagNumbersFollowBothPhonesPings) {
  if (!kAutopilotBuilt) GTEST_SKIP() << kNoAutopilot;
  hub.SetPing(80);
  OpenBoth(5);
  ASSERT_TRUE(StepUntil([&] { return a.match->startedGame && b.match->startedGame; }));
  ASSERT_TRUE(StepUntil([&] { return a.match->lastReceivedRacketPos.pingTime == 80; })) << "the peer's ping";
  std::optional<float> sentT;
  int replayedBefore = 0;
  engine::ScopedConnection watch = a.match->onStroke().Connect([&](PlayerBase& player, const HitBallParams&) {
    const BallFlightPlan& plan = a.match->ball->flightPlan;
    if (sentT || &player != a.match->human().get() || plan.reboundStage == nullptr) return;
    sentT = plan.GetDurationTillStage(plan.reboundStage);
    replayedBefore = b.match->remote()->strokes;
  });
  ASSERT_TRUE(StepUntil([&] { return sentT.has_value(); }));
  EXPECT_NEAR(a.match->ball->flightPlan.timeScale, *sentT / (*sentT + 0.080f + 0.030f), 1e-4f);
  ASSERT_TRUE(StepUntil([&] { return b.match->remote()->strokes > replayedBefore; }));
  const BallFlightPlan& replay = b.match->ball->flightPlan;
  ASSERT_NE(replay.reboundStage, nullptr);
  const float received = replay.GetDurationTillStage(replay.reboundStage);
  EXPECT_NEAR(replay.timeScale, 1.0f + 0.050f / received, 1e-4f);
  EXPECT_TRUE(log.Has("PING TIME: 80"));
}

// The lag numbers of a first-generation stroke (T the time to the bounce on the far half).
TEST(FirstGenerationLag, TheStrokesLagNumbers) {
  constexpr float T = 0.5f;
  struct Case {
    const char* what;
    float got;
    float want;
  };
  for (const Case& c : {
           Case{"sent, own 40 ms, peer 80 ms: 70 ms", *OnlineLagRules::LocalShot(T, 1, 1, 40, 80, 1.0f),
                T / (T + 0.07f)},
           Case{"sent, own 40 ms, peer 30 ms: 40 ms", *OnlineLagRules::LocalShot(T, 1, 1, 40, 30, 1.0f),
                T / (T + 0.04f)},
           Case{"received, own 120 ms: 50 ms", OnlineLagRules::RemoteShot(120, 1.0f, T), 1.0f + 0.05f / T},
           Case{"received, paused", OnlineLagRules::RemoteShot(120, 0.0f, T), 1.0f},
       }) {
    EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
  }
  EXPECT_FALSE(OnlineLagRules::LocalShot(std::nullopt, 1, 1, 40, 80, 1.0f)) << "no bounce: the scale is kept";
}

}  // namespace
}  // namespace firstgen
