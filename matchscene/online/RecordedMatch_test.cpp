// The online match in the game's own match scene against a recorded stream of the other phone:
// the stream is what the game's side of a real online match sent (MessageRecorder), played back
// by RecordedPeer through the in-process room hub with the start sync and the serve handshake
// answered live.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "core/ZbGameTime.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/kinetic/KineticPlan.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/MatchEventsDelegate.h"
#include "matchscene/MatchSceneContent.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "matchscene/online/TableTennisRemotePlayer.h"
#include "matchscene/online/TableTennisRemotePlayerRacket.h"
#include "matchscene/rules/TableTennisClassic.h"
#include "matchscene/testing/MatchTestKit.h"
#include "matchscene/testing/MessageRecorder.h"
#include "matchscene/testing/RecordedPeer.h"
#include "matchscene/testing/RecordedStream.h"
#include "matchscene/testing/ScriptedPeer.h"
#include "multiplayer/match/MultiplayerMatchController.h"
#include "multiplayer/network/MStartSwipe.h"
#include "multiplayer/network/MatchMessages.h"
#include "multiplayer/network/RoomHub.h"
#include "multiplayer/network/RoomServerClient.h"
#include "multiplayer/network/ZbNetworkMessageType.h"
#include "multiplayer/network/ZbNetworkRoomService.h"
#include "multiplayer/network/testing/RedisProcess.h"
#include "multiplayer/room-server/RoomServer.h"
#include "platform/local/LocalSupportMenu.h"
#include "presentation/screens/IntroLayer.h"

namespace {

using namespace match_testing;
using Kind = ZbNetworkMessageType;
constexpr int K(Kind k) { return static_cast<int>(k); }

constexpr int kPointsToWin = 3;

std::filesystem::path RecordedMatchFile() {
  return std::filesystem::path(engine::Resources::root()) / "recorded/OnlineMatchToThree.txt";
}

// Ends the match through the controller with the rules' winner.
struct EndingDelegate : MatchEventsDelegate {
  void StartMatch(MatchControllerInterface&) override {}
  std::optional<MatchEndScreen> MatchComplete(MatchControllerInterface& m) override {
    m.OnGameWon(m.Outcome().winnerTeamTag == 0);
    return std::nullopt;
  }
};

class RecordedMatchTest : public engine::testing::EngineTest {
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

  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      engine::Runtime::Step();
      if (paced) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  // Both phones in one room of the hub; the local facade is the game's.
  void Meet(const std::string& room, ZbNetworkRoomService& peerNet) {
    ZbNetwork::SetInstance(local);
    ASSERT_TRUE(local->Start("tabletennis"));
    ASSERT_TRUE(peerNet.Start("tabletennis"));
    ASSERT_TRUE(StepUntil([&] { return local->isReady() && peerNet.isReady(); }));
    ASSERT_TRUE(local->CreateRoom(room, "", 2, false));
    ASSERT_TRUE(StepUntil([&] { return local->client().roomName() == room && local->isReady(); }));
    ASSERT_TRUE(peerNet.JoinRoom(room));
    ASSERT_TRUE(StepUntil([&] { return local->ConnectedPlayers() == 1 && peerNet.ConnectedPlayers() == 1; }));
  }

  // activeTag: the first server in the game's tags.
  void StartMatch(int activeTag, PlayerType kind = PlayerType::avatar) {
    MatchParameters::MatchParams& params = FreshMatchParams();
    params.matchType = MatchType::MultiPlayer;
    params.p1Type = kind;
    params.p2Type = kind;
    params.pointsToWinGame = kPointsToWin;
    params.gamesToWinMatch = 1;
    params.multiplayerParams.activeTag = activeTag;
    params.multiplayerParams.supportRoomNameGUID = "tabletennis-support";
    params.eventsDelegate = std::make_shared<EndingDelegate>();
    content = MatchSceneContent::Build();
    engine::Runtime::Step();
    online = content.match().As<TableTennisMultiplayerMatchController>();
    ASSERT_TRUE(online);
    classic = online->gameType.As<TableTennisClassic>();
    ASSERT_TRUE(classic);
  }

  template <class Peer>
  void Frame(Peer& peer) {
    engine::Runtime::Step();
    if (paced) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    peer.Update(engine::Time::unscaledDeltaTime());
    if (content.intro && content.intro->touchToContinue && content.intro->touchToContinue->activeSelf()) {
      content.intro->OnTouchToContinue();
    }
  }

  static RecordedStream LoadRecordedMatch() {
    std::string error;
    std::optional<RecordedStream> stream = RecordedStream::Read(RecordedMatchFile(), &error);
    EXPECT_TRUE(stream) << error;
    return stream ? *stream : RecordedStream{};
  }

  // The local score and the peer's view agree (each side's own player first).
  void ExpectInStep(const MGameScoreSync& peerView, const std::string& when) {
    EXPECT_EQ(classic->classic.score[0].totalPoints, peerView.p2TotalPoints) << when;
    EXPECT_EQ(classic->classic.score[1].totalPoints, peerView.p1TotalPoints) << when;
    EXPECT_EQ(classic->classic.score[0].points, peerView.p2Points) << when;
    EXPECT_EQ(classic->classic.score[1].points, peerView.p1Points) << when;
    EXPECT_EQ(classic->classic.score[0].games, peerView.p2Games) << when;
    EXPECT_EQ(classic->classic.score[1].games, peerView.p1Games) << when;
  }

  void PlayTheRecordedMatch(std::unique_ptr<RoomServiceClient> localClient,
                            std::unique_ptr<RoomServiceClient> peerClient, bool dropsPositions);

  // The match started against a peer that only answers the start sync, its own serve first so
  // that nothing is served; the remote player of that kind is returned.
  template <class Remote>
  Remote* StartQuietMatch(RecordedPeer& peer, PlayerType kind) {
    local = std::make_shared<ZbNetworkRoomService>(hub.NewClient(), "app-id");
    local->Init();
    Meet("quiet-room", peer.network());
    StartMatch(1, kind);
    for (int i = 0; i < 600 && online && !online->startedGame; ++i) Frame(peer);
    if (!online || !online->startedGame) return nullptr;
    for (int i = 0; i < 30; ++i) Frame(peer);
    return dynamic_cast<Remote*>(online->remotePlayer().get());
  }

  // Frames paced on the wall clock, for room servers.
  bool paced = false;
  engine::LogCapture log_;
  std::shared_ptr<RecordingEndServices::Log> endLog = std::make_shared<RecordingEndServices::Log>();
  RoomHub hub;
  std::shared_ptr<ZbNetworkRoomService> local;
  MatchSceneContent content;
  engine::Ref<TableTennisMultiplayerMatchController> online;
  engine::Ref<TableTennisClassic> classic;
};

// Makes the recorded stream again: the game's side of a match to three points against the
// scripted peer, from the start of the match scene to the end of the match. Run by
// scripts/record-online-match; it writes into the assets folder it plays from.
TEST_F(RecordedMatchTest, DISABLED_RecordTheGamesSideOfAnOnlineMatch) {
  auto recorder = std::make_shared<MessageRecorder>(hub.NewClient(), "app-id");
  recorder->Init();
  local = recorder;
  ScriptedPeer peer(hub.NewClient());
  peer.score.pointsToWin = kPointsToWin;
  Meet("recording-room", peer.network());
  recorder->Restart();
  StartMatch(0);
  // The scripted peer's syncs are kept as received marks.
  int marked = 0;
  for (int i = 0; i < 60 * 60 * 10 && !online->gameDone; ++i) {
    Frame(peer);
    if (peer.syncsSent > marked) {
      marked = peer.syncsSent;
      recorder->MarkReceived(K(Kind::GameScoreSync), ScoreSyncPayload(peer.lastSyncSent));
    }
  }
  ASSERT_TRUE(online->gameDone);
  recorder->recording = false;
  for (int i = 0; i < 30; ++i) Frame(peer);
  RecordedStream& stream = recorder->stream;
  stream.notes = {
      "The messages the game's side of an online match sent (RecordedStream: time kind r|u|in channel payload;",
      "in marks a score sync the other side sent).",
      "Made by scripts/record-online-match: the game's match scene on autopilot, first server,",
      "against the scripted peer through the in-process room hub, a match to " + std::to_string(kPointsToWin) +
          " points, random seed 5.",
      "Final score (the recording side first): " + std::to_string(classic->classic.score[0].totalPoints) + "-" +
          std::to_string(classic->classic.score[1].totalPoints),
  };
  std::string error;
  ASSERT_TRUE(stream.Write(RecordedMatchFile(), &error)) << error;
}

// The recorded side served first, so here the peer does: the game's match scene plays the
// whole stream, every recorded toss, swing, shot and sync reaches the remote player and the rules
// (and every position, unless the room servers drop unreliable ones), and both sides end with
// the same score, the recorded one.
void RecordedMatchTest::PlayTheRecordedMatch(std::unique_ptr<RoomServiceClient> localClient,
                                             std::unique_ptr<RoomServiceClient> peerClient, bool dropsPositions) {
  const RecordedStream stream = LoadRecordedMatch();
  ASSERT_GT(stream.Count(K(Kind::MRacketPos)), 100);
  ASSERT_GT(stream.Count(K(Kind::HitBallPhysicsMessage)), 0);
  ASSERT_GT(stream.Count(K(Kind::StartSwipe)), 0);
  ASSERT_GT(stream.Count(K(Kind::StartServeToss)), 0);
  ASSERT_GT(stream.Count(K(Kind::GameScoreSync)), 0);
  local = std::make_shared<ZbNetworkRoomService>(std::move(localClient), "app-id");
  local->Init();
  RecordedPeer peer(std::move(peerClient), stream);
  Meet("replay-room", peer.network());
  StartMatch(1);
  for (int i = 0; i < 60 * 60 * 10 && !(peer.finished() && online->gameDone); ++i) {
    Frame(peer);
    ASSERT_LT(peer.heldFor, 20.0f) << "the serve handshake did not come";
  }
  ASSERT_TRUE(peer.finished()) << "the stream did not play to its end";
  ASSERT_TRUE(online->gameDone) << "the match did not end";
  for (int i = 0; i < 60; ++i) Frame(peer);

  int sentOut = 0;
  for (const RecordedMessage& m : stream.messages) {
    if (!m.received && m.kind == K(Kind::GameScoreSync)) ++sentOut;
  }
  for (const Kind kind : {Kind::HitBallPhysicsMessage, Kind::StartSwipe, Kind::StartServeToss}) {
    EXPECT_EQ(online->receivedKinds[K(kind)], stream.Count(K(kind))) << K(kind);
  }
  EXPECT_EQ(online->receivedKinds[K(Kind::GameScoreSync)], sentOut + peer.pointsGivenForTheLocalSide);
  const int positions = stream.Count(K(Kind::MRacketPos));
  if (dropsPositions) {
    EXPECT_LT(online->receivedKinds[K(Kind::MRacketPos)], positions);
    EXPECT_GT(online->receivedKinds[K(Kind::MRacketPos)], positions * 9 / 10);
  } else {
    EXPECT_EQ(online->receivedKinds[K(Kind::MRacketPos)], positions);
  }
  EXPECT_EQ(online->droppedMessages, 0) << "none refused, none out of order";
  EXPECT_EQ(online->receivedKinds[K(Kind::InitGameSync)], 1);
  auto* remote = dynamic_cast<TableTennisRemotePlayer*>(online->remotePlayer().get());
  ASSERT_NE(remote, nullptr);
  EXPECT_EQ(remote->tossesStarted, stream.Count(K(Kind::StartServeToss)));
  EXPECT_EQ(remote->swingsStarted, stream.Count(K(Kind::StartSwipe)));
  EXPECT_EQ(remote->shotsReplayed, stream.Count(K(Kind::HitBallPhysicsMessage)));

  ASSERT_TRUE(peer.hasScore);
  ExpectInStep(peer.score, "at the end");
  const std::optional<MGameScoreSync> recorded = LastScore(stream);
  ASSERT_TRUE(recorded);
  ExpectInStep(*recorded, "the recorded final score");
  EXPECT_TRUE(std::isfinite(ZbGameTime::gameTimescale()));
}

TEST_F(RecordedMatchTest, TheMatchScenePlaysTheRecordedStreamToItsEndInStep) {
  PlayTheRecordedMatch(hub.NewClient(), hub.NewClient(), false);
}

// The same through two room servers on one Redis, the events 40 +- 10 ms late and every 20th
// unreliable one dropped.
TEST_F(RecordedMatchTest, TheRecordedStreamThroughTwoRoomServersWithLatencyAndDropsEndsInStep) {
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
  PlayTheRecordedMatch(std::make_unique<RoomServerClient>("127.0.0.1", servers[0]->port()),
                       std::make_unique<RoomServerClient>("127.0.0.1", servers[1]->port()), true);
  ZbNetwork::SetInstance(nullptr);
  local.reset();
}

// A recorded shot read back: the message with its header, through a facade of its own.
std::optional<MHitBallAvatar> ShotOf(RoomHub& hub, const RecordedMessage& m) {
  struct Reader : ZbNetworkDeserializer {
    std::optional<MHitBallAvatar> shot;
    void Deserialize(int32_t kind, ZbNetwork& n) override {
      if (kind != K(Kind::HitBallPhysicsMessage)) return;
      MHitBallAvatar s;
      s.Deserialize(n);
      if (!n.isMessageBad()) shot = s;
    }
  } reader;
  ZbNetworkRoomService scratch(hub.NewClient(), "app-id");
  std::vector<uint8_t> bytes;
  const auto put = [&](int32_t v) {
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
  };
  put(static_cast<int32_t>(ZbNetwork::kHeaderSize + m.payload.size()));
  put(ZbNetwork::protocolVersion);
  put(m.kind);
  bytes.insert(bytes.end(), m.payload.begin(), m.payload.end());
  if (!scratch.OnMessage(bytes)) return std::nullopt;
  while (scratch.HasData()) scratch.PollMessage(reader);
  return reader.shot;
}

// The shot again with its in-play flag cleared, as the room facade writes it.
RecordedMessage OutOfPlay(RoomHub& hub, const RecordedMessage& m, MHitBallAvatar shot) {
  shot.isBallInGame = false;
  MessageRecorder scratch(hub.NewClient(), "app-id");
  scratch.Init();
  shot.Send(scratch);
  RecordedMessage out = scratch.stream.messages.back();
  out.time = m.time;
  return out;
}

// Small streams cut from the recording, each played alone after the start sync, before any
// serve: the avatar stands where it stood through a rally's worth of the peer's positions, and
// a rally shot for a ball out of play (the flag the controller sets from the message first)
// leaves the avatar and the ball where they were.
TEST_F(RecordedMatchTest, SmallRecordedStreamsLeaveTheAvatarWhereItStands) {
  const RecordedStream whole = LoadRecordedMatch();
  ASSERT_FALSE(whole.messages.empty());
  // The first rally shot of the recording (not a serve).
  std::optional<RecordedMessage> rallyShot;
  for (const RecordedMessage& m : whole.messages) {
    if (m.kind != K(Kind::HitBallPhysicsMessage)) continue;
    const std::optional<MHitBallAvatar> shot = ShotOf(hub, m);
    ASSERT_TRUE(shot);
    if (!shot->isServe) {
      rallyShot = OutOfPlay(hub, m, *shot);
      break;
    }
  }
  ASSERT_TRUE(rallyShot) << "the recording has no rally shot";
  const float rallyStart = whole.messages.front().time;
  struct Case {
    std::string name;
    RecordedStream stream;
  };
  RecordedStream lateShot;
  lateShot.messages.push_back(*rallyShot);
  std::vector<Case> cases = {
      {"the positions of the recording's first seconds",
       whole.Slice(rallyStart, rallyStart + 12.0f, {K(Kind::MRacketPos)})},
      {"a rally shot for a ball out of play", lateShot},
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    const Case& test = cases[c];
    SCOPED_TRACE(test.name);
    engine::Runtime::Reset();
    engine::Random::InitState(5);
    local = std::make_shared<ZbNetworkRoomService>(hub.NewClient(), "app-id");
    local->Init();
    RecordedPeer peer(hub.NewClient(), test.stream);
    Meet("small-room-" + std::to_string(c), peer.network());
    StartMatch(1);  // the peer's serve first: the local side waits for its announcement
    for (int i = 0; i < 600 && !online->startedGame; ++i) Frame(peer);
    ASSERT_TRUE(online->startedGame);
    for (int i = 0; i < 30; ++i) Frame(peer);
    auto* remote = dynamic_cast<TableTennisRemotePlayer*>(online->remotePlayer().get());
    ASSERT_NE(remote, nullptr);
    PhysicsBall* ball = online->physicsBall();
    ASSERT_NE(ball, nullptr);
    const engine::Vector3 standsAt = remote->playerPosition();
    const engine::Vector3 ballAt = ball->position();
    for (int i = 0; i < 60 * 30 && !peer.finished(); ++i) Frame(peer);
    ASSERT_TRUE(peer.finished());
    for (int i = 0; i < 30; ++i) Frame(peer);
    EXPECT_EQ(online->receivedKinds[K(Kind::MRacketPos)], test.stream.Count(K(Kind::MRacketPos)));
    EXPECT_EQ(online->receivedKinds[K(Kind::HitBallPhysicsMessage)], test.stream.Count(K(Kind::HitBallPhysicsMessage)));
    EXPECT_EQ(online->droppedMessages, 0);
    EXPECT_EQ(remote->shotsReplayed, 0);
    EXPECT_FLOAT_EQ(remote->playerPosition().x, standsAt.x);
    EXPECT_FLOAT_EQ(remote->playerPosition().z, standsAt.z);
    EXPECT_FLOAT_EQ(ball->position().x, ballAt.x);
    EXPECT_FLOAT_EQ(ball->position().y, ballAt.y);
    EXPECT_FLOAT_EQ(ball->position().z, ballAt.z);
  }
}

// The first rally shot of the recording, as the local player would have hit it: the recording
// side's shots fly from its own half, which here is the local player's.
std::optional<MHitBallAvatar> FirstRallyShot(RoomHub& hub, const RecordedStream& stream) {
  for (const RecordedMessage& m : stream.messages) {
    if (m.kind != K(Kind::HitBallPhysicsMessage)) continue;
    const std::optional<MHitBallAvatar> shot = ShotOf(hub, m);
    if (shot && !shot->isServe) return shot;
  }
  return std::nullopt;
}

// The ball flies the shot, hit by the local player and in play.
void FlyLocalShot(PhysicsBall& ball, const MHitBallAvatar& shot, TableTennisPlayerBase& hitter, BallFlight& model) {
  FlightParams start;
  start.position = shot.ballPosition;
  start.velocity = shot.ballVelocity;
  start.angularVelocity = shot.ballAngularVelocity;
  start.optionalNormal = shot.ballOptionalNormal;
  FlightSimulator::SequenceSimulationParams sim =
      FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(start, &model);
  sim.deltaTime = shot.simDeltaTime;
  ball.transform()->SetParent(nullptr);
  ball.rally().simulator.FillFlightSequence(ball.flightSequence, sim);
  ball.flightSequence.Reset();
  ball.SetKinematic(true);
  ball.SetPosition(start.position);
  ball.SetPlayerThatHitBall(engine::Ref<TableTennisPlayerBase>(&hitter));
  ball.SetBallInGame(true);
}

// The peer's swing without a ball: the avatar queues the default hit and walks on; a ball sent
// to it while that hit is queued makes no new plan, and without one it walks to meet the ball.
TEST_F(RecordedMatchTest, TheAvatarsSwingWithoutABallAndABallWhileAHitIsQueued) {
  const RecordedStream whole = LoadRecordedMatch();
  const std::optional<MHitBallAvatar> shot = FirstRallyShot(hub, whole);
  ASSERT_TRUE(shot) << "the recording has no rally shot";
  RecordedPeer peer(hub.NewClient(), RecordedStream{});
  auto* avatar = StartQuietMatch<TableTennisRemotePlayer>(peer, PlayerType::avatar);
  ASSERT_NE(avatar, nullptr);
  const engine::Ref<KineticPlan> plan = avatar->kineticPlan();
  ASSERT_TRUE(plan);
  PhysicsBall* ball = online->physicsBall();
  ASSERT_NE(ball, nullptr);

  const engine::Vector3 from = avatar->playerPosition();
  avatar->movePlan.MoveToPosition(from, from + engine::Vector3(0.4f, 0.0f, 0.0f), nullptr, 5.0f, 5.0f, nullptr);
  ASSERT_EQ(plan->GetFirstElementOfType<KineticElementHit>(), nullptr);
  MStartSwipe swing;
  swing.isBallNull = true;
  swing.ballNullSwipeGesture = {1.0f, 0.0f, 0.0f};
  swing.Send(peer.network());
  Frame(peer);
  EXPECT_EQ(online->droppedMessages, 0);
  EXPECT_EQ(avatar->swingsStarted, 1);
  const KineticElementHit* queued = plan->GetFirstElementOfType<KineticElementHit>();
  ASSERT_NE(queued, nullptr) << "no default hit queued";
  EXPECT_TRUE(avatar->movePlan.isActive) << "the walk was stopped";

  // Until the queued hit has started, a ball sent meanwhile would drop it with the pending
  // elements; once it plays, the ball makes no new plan.
  for (int i = 0; i < 120 && plan->activeElement() != queued; ++i) Frame(peer);
  ASSERT_EQ(plan->activeElement(), queued);
  FlyLocalShot(*ball, *shot, *online->human(), avatar->symFlight);
  avatar->ReceiveBall(*ball);
  EXPECT_EQ(plan->GetFirstElementOfType<KineticElementHit>(), queued);
  EXPECT_FALSE(avatar->movePlan.isActive);

  // Without a hit queued the same ball makes a plan: a walk to meet it.
  plan->CancelAll(true);
  FlyLocalShot(*ball, *shot, *online->human(), avatar->symFlight);
  avatar->ReceiveBall(*ball);
  EXPECT_TRUE(avatar->movePlan.isActive);
}

// While the local shot flies to the racket kind, its target is the peer's racket shifted by
// c x (local ball - the ball the peer saw), c the part of the flight to its half flown so far.
TEST_F(RecordedMatchTest, TheRacketKindsTargetIsShiftedByTheBallsDifferenceAsTheShotFlies) {
  const RecordedStream whole = LoadRecordedMatch();
  const std::optional<MHitBallAvatar> shot = FirstRallyShot(hub, whole);
  ASSERT_TRUE(shot) << "the recording has no rally shot";
  RecordedPeer peer(hub.NewClient(), RecordedStream{});
  auto* racket = StartQuietMatch<TableTennisRemotePlayerRacket>(peer, PlayerType::racket);
  ASSERT_NE(racket, nullptr);
  PhysicsBall* ball = online->physicsBall();
  ASSERT_NE(ball, nullptr);
  MagnusForceAndAirResistanceSquaredBallFlight model;
  FlyLocalShot(*ball, *shot, *online->human(), model);
  racket->ReceiveBall(*ball);
  const FlightSequence& seq = ball->flightSequence;
  const auto* stage = seq.GetStageThatStartsFromTableSide(static_cast<float>(racket->tableSide));
  ASSERT_NE(stage, nullptr);
  const float toHalf = seq.GetTimeToStage(stage);
  ASSERT_GT(toHalf, 0.0f);

  MRemotePosInfo pos;
  pos.playerPosition = {0.3f, 0.9f, -1.6f};  // the peer's own space
  pos.ballPos = {0.1f, 1.0f, 0.4f};
  const engine::Vector3 racketAt = MultiplayerMatchController::RemoteToLocalPos(pos.playerPosition);
  const engine::Vector3 seen = MultiplayerMatchController::RemoteToLocalPos(pos.ballPos);
  const engine::Vector3 localBall{0.5f, 1.1f, 0.9f};
  struct Case {
    float flown;  // part of the time to the racket's half
    float c;
  };
  for (const Case& test : {Case{0.0f, 0.0f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{1.5f, 1.0f}}) {
    SCOPED_TRACE(test.flown);
    ball->flightSequence.flightTime = test.flown * toHalf;
    ball->SetPosition(localBall);
    racket->SetPosition(pos);
    EXPECT_NEAR(racket->desiredPosition.x, racketAt.x + test.c * (localBall.x - seen.x), 1e-5f);
    EXPECT_NEAR(racket->desiredPosition.z, racketAt.z + test.c * (localBall.z - seen.z), 1e-5f);
    EXPECT_FLOAT_EQ(racket->desiredPosition.y, racket->racketY);
  }
  // A ball the peer hit, or one out of play, leaves the target where the peer's racket is.
  ball->flightSequence.flightTime = 0.5f * toHalf;
  ball->SetBallInGame(false);
  racket->SetPosition(pos);
  EXPECT_FLOAT_EQ(racket->desiredPosition.x, racketAt.x);
  EXPECT_FLOAT_EQ(racket->desiredPosition.z, racketAt.z);
}

}  // namespace
