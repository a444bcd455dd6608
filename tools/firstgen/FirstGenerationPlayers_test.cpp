/*
 * Runs a real first-generation match in the test process and checks how its two players, its
 * camera and its swipe input behave. Every test goes through StartMatch, which builds the scene
 * and steps one frame, then takes players[0] as the human on the negative z half and players[1] as
 * the computer on the positive one. From there a test sets up the state it needs directly on the
 * live objects, such as a racket position, a ball flight or a finger press, and steps the runtime
 * by hand where the behaviour needs frames. The engine and settings state is shared by the whole
 * process, so the fixture resets it around each test.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/CommandLine.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/TempDataDir.h"
#include "match/player/AiPlayerDefinitions.h"
#include "match/setup/MatchParameters.h"
#include "match/table/Table.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "tools/firstgen/AiPlayer.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/CameraBehaviour.h"
#include "tools/firstgen/CameraController.h"
#include "tools/firstgen/FirstGenerationScene.h"
#include "tools/firstgen/GameStartScript.h"
#include "tools/firstgen/HumanPlayer.h"
#include "tools/firstgen/MatchController.h"
#include "tools/firstgen/SingleTableTennis.h"

namespace firstgen {
namespace {

using engine::Vector3;

class FirstGenerationPlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    engine::Runtime::SetFrameRate(60);
    engine::Random::InitState(5);
  }
  // Reset leaves the command line alone, so the autopilot switch set by StartMatch has to be
  // cleared separately.
  void TearDown() override {
    Reset();
    engine::CommandLine::Clear();
  }
  // Used on both sides of a test, because these are process-wide: without it the racket chosen in
  // one test would still be in the settings of the next.
  static void Reset() {
    engine::Runtime::Reset();
    engine::Time::SetTimeScale(1.0f);
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
  }
  // A first-generation match built by its scene, one frame in (the human serving).
  MatchController& StartMatch(bool autopilot) {
    // The switch and the match parameters are in place before Build and the first step, so code
    // that reads them while the scene starts up finds this test's values.
    engine::CommandLine::Set("autopilot", std::string(autopilot ? "1" : "0"));
    MatchParameters::InitParameters(MatchParameters::MatchParams::CreateDefault());
    starter_ = FirstGenerationScene::Build();
    engine::Runtime::Step();
    return *starter_->match;
  }
  // Kept in the fixture because StartMatch returns a reference reached through it, which the tests
  // use to their end.
  engine::Ref<GameStartScript> starter_;
  // As a member it exists before SetUp and until after TearDown, so both settings resets happen
  // while the temporary directory is in place.
  TempDataDir dir;
};

TEST_F(FirstGenerationPlayersTest, TheComputerDrawsItsShotsFromItsDefinitionAndTheRacket) {
  MatchController& match = StartMatch(true);
  const engine::Ref<AiPlayer> ai = match.players[1].As<AiPlayer>();
  ASSERT_TRUE(ai);
  // The simple racket (the saved player's first) gives no side spin.
  for (int i = 0; i < 50; ++i)
    ASSERT_EQ(ai->GetHitBallParams({0.3f, Table::tabletopy + 0.2f, 1.2f}).hitBallParams.spinx, 0.0f);
  // The racket changes under a running match, with no rebuild, so the counts below also need
  // GetHitBallParams to look the racket up when it draws a shot.
  ZbPlayerSettings::instance().Model().usedRacket = 1;  // the range racket
  // An even split of 400 draws gives about 200 each way with a standard deviation of 10, so the
  // bound of 120 leaves wide room for chance. The fixed seed keeps the draws repeatable as well.
  int negativeSpin = 0, positiveSpin = 0;
  for (int i = 0; i < 400; ++i) {
    const AiPlayer::AIHitBallParams p = ai->GetHitBallParams({0.3f, Table::tabletopy + 0.2f, 1.2f});
    const HitBallParams& h = p.hitBallParams;
    // Every shot goes to the human's half at the table-top height, none is a serve.
    ASSERT_LT(h.landingPosition.z, 0.0f);
    ASSERT_GE(h.landingPosition.z, -Table::halfLength);
    ASSERT_FLOAT_EQ(h.landingPosition.y, Table::tabletopy);
    ASSERT_FALSE(h.isServe);
    ASSERT_GT(h.heightAboveNet, 0.0f);
    ASSERT_GT(h.timeToLand, 0.0f);
    if (h.spinx < 0.0f) ++negativeSpin;
    if (h.spinx > 0.0f) ++positiveSpin;
  }
  // The range racket's side spin comes with a random sign, half the time each way.
  EXPECT_GT(negativeSpin, 120);
  EXPECT_GT(positiveSpin, 120);
  // Movement speeds are drawn positive, so a move and a serve always end.
  for (int i = 0; i < 200; ++i) ASSERT_GT(ai->GetNewMoveSpeed(), 0.0f);
}

TEST_F(FirstGenerationPlayersTest, TheComputerLetsAnUnreachableBallGoAndReachesANearOne) {
  MatchController& match = StartMatch(true);
  const engine::Ref<AiPlayer> ai = match.players[1].As<AiPlayer>();
  const engine::Ref<PlayerBase> human = match.players[0];
  Ball& ball = *match.ball;
  // Strikes a ball from the human's half towards the given x on the computer's half, hands it to
  // the computer and reports whether a move is under way two frames later. The second argument is
  // the flight time, which sets how long the computer has.
  auto strike = [&](float x, float time) {
    ball.isBallInGame = true;
    ball.SetPosition({0.0f, Table::tabletopy + 0.2f, -1.2f});
    ball.HitBall({x, Table::tabletopy, 0.9f}, Table::netHeight + 0.1f, time, 0.0f, 0.0f, human, false, 0.0f, 1.0f,
                 1.0f);
    ai->ReceiveBall(match.ball);
    engine::Runtime::Step();
    engine::Runtime::Step();
    return ai->moving;
  };
  // The transform and racketPosition are separate values, so both are set to keep them in
  // agreement before the strike.
  ai->racket->SetPosition({0.0f, ai->racketY, 1.6f});
  ai->racketPosition = ai->racket->position();
  EXPECT_TRUE(strike(0.1f, 0.8f));
  // The first strike left this flag true; without clearing it the second result could be a
  // leftover of the first.
  ai->moving = false;
  // The bounce is at x 0.7, so the racket is 3.7 away sideways with 0.3 s to the bounce, against
  // 0.1 and 0.8 s in the first strike.
  ai->racket->SetPosition({-3.0f, ai->racketY, 1.6f});  // far off to the side
  ai->racketPosition = ai->racket->position();
  EXPECT_FALSE(strike(0.7f, 0.3f));
}

TEST_F(FirstGenerationPlayersTest, TheHumanCameraFollowsThePeakOfTheBallOnItsHalf) {
  MatchController& match = StartMatch(true);
  const engine::Ref<HumanPlayer> human = match.players[0].As<HumanPlayer>();
  ASSERT_TRUE(human);
  HumanPlayerCamera cam;  // the defaults: displacement (0, 2, 3.75), z factor 0.75, range (-1, 10)
  cam.humanPlayer = human;
  // With a factor of 1 the camera's x equals the peak's x, which is why the cases below expect
  // 0.4.
  cam.camPosXFactor = 1.0f;
  const float half = Table::halfLength;
  // Not holding a ball: behind the end line at its base distance.
  human->BallRemovedFromGame();
  match.players[1]->isInServe = false;
  EXPECT_NEAR(cam.DesiredPosition().z, -(3.75f + half), 1e-4f);
  // Holding a ball whose plan rebounds on the human's half: towards the peak.
  Ball& ball = *match.ball;
  ball.SetPosition({0.0f, Table::tabletopy + 0.2f, 1.2f});
  ball.HitBall({0.0f, Table::tabletopy, -0.9f}, Table::netHeight + 0.1f, 0.6f, 0.0f, 0.0f, match.players[1], true, 0.0f,
               1.0f, 1.0f);
  // The ball is handed over by assignment and no frame is stepped afterwards, so the peaks written
  // below are not replaced by the simulation.
  human->ball = match.ball;
  human->isInServe = false;
  struct Case {
    const char* name;
    float peakZ;
    // The expected shift is (peakZ / half + 1) * 0.75, held between -10 and 1. A peak at -2 half
    // lengths gives -0.75; one at -20 gives -14.25, held to -10; one at 3 gives 3, held to 1. The
    // limit applies after the factor, and the range (-1, 10) counts backwards from the net, hence
    // the opposite signs.
    float shift;  // half lengths towards the net
  };
  const Case cases[] = {{"a peak above the net", 0.0f, 0.75f},
                        {"a peak above the end line", -half, 0.0f},
                        {"a peak behind the end line", -2.0f * half, -0.75f},
                        {"far behind: at most ten half lengths back", -20.0f * half, -10.0f},
                        {"beyond the net: at most one half length in", 3.0f * half, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    human->highestPositionAfterRebound = {0.4f, Table::tabletopy + 0.2f, c.peakZ};
    const Vector3 p = cam.DesiredPosition();
    EXPECT_NEAR(p.z, -(3.75f + half) + c.shift * half, 1e-4f);
    EXPECT_NEAR(p.x, 0.4f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
  }
  // Sideways pull-back is the same for both signs of x.
  cam.xtoz = 0.5f;
  human->highestPositionAfterRebound = {0.4f, Table::tabletopy + 0.2f, 0.0f};
  // The two sides are compared with each other, so the check does not depend on the size of the
  // pull-back.
  const float right = cam.DesiredPosition().z;
  human->highestPositionAfterRebound = {-0.4f, Table::tabletopy + 0.2f, 0.0f};
  EXPECT_NEAR(cam.DesiredPosition().z, right, 1e-5f);
}

TEST_F(FirstGenerationPlayersTest, TheHumanCameraEasesInRealTimeWhilePausedAndTheControllerStops) {
  MatchController& match = StartMatch(true);
  const engine::Ref<CameraController> controller = match.cameraController();
  ASSERT_TRUE(controller);
  ASSERT_TRUE(std::dynamic_pointer_cast<HumanPlayerCamera>(controller->cameraBehaviour));
  const engine::Ref<engine::Camera> camera = controller->camera();
  // Puts the camera well away from where its behaviour wants it, so that easing has a distance to
  // cover.
  camera->transform()->SetPosition({3.0f, 5.0f, 0.0f});
  match.OnPause();
  const Vector3 before = camera->transform()->position();
  for (int i = 0; i < 10; ++i) engine::Runtime::Step();
  EXPECT_GT((camera->transform()->position() - before).magnitude(), 0.05f);
  // In target mode the controller's own easing holds while paused.
  controller->SetTarget({0.0f, 1.0f, -4.0f}, engine::Quaternion::identity(), 40.0f);
  // Compared exactly after ten frames: while paused even a tiny step of easing would fail the
  // test.
  const Vector3 held = camera->transform()->position();
  for (int i = 0; i < 10; ++i) engine::Runtime::Step();
  EXPECT_EQ(camera->transform()->position(), held);
  match.OnResume(false);
  // Two seconds at 60 frames a second for the easing to come within 0.05 of the target.
  for (int i = 0; i < 120; ++i) engine::Runtime::Step();
  EXPECT_NEAR((camera->transform()->position() - Vector3{0.0f, 1.0f, -4.0f}).magnitude(), 0.0f, 0.05f);
  // Saved poses come back by index.
  const int index = CameraController::SavePosition({engine::Quaternion::identity(), {1.0f, 2.0f, 3.0f}, 50.0f});
  // No frame is stepped before the checks, so the pose has to be applied inside the call.
  controller->SetTargetInstant(index);
  EXPECT_EQ(camera->transform()->position(), (Vector3{1.0f, 2.0f, 3.0f}));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
}

TEST_F(FirstGenerationPlayersTest, AHumanServeIsAFingerSwipeBackAndThroughTheBall) {
  MatchController& match = StartMatch(false);
  const engine::Ref<HumanPlayer> human = match.players[0].As<HumanPlayer>();
  ASSERT_TRUE(human);
  ASSERT_FALSE(human->autoPilot);
  ASSERT_TRUE(human->isInServe);
  // Declared before the connection, so it is destroyed after it and the callback never writes to a
  // dead vector.
  std::vector<HitBallParams> strokes;
  engine::ScopedConnection watch = match.onStroke().Connect([&](PlayerBase& player, const HitBallParams& shot) {
    if (&player == human.get()) strokes.push_back(shot);
  });
  const engine::Camera* camera = human->cam();
  ASSERT_NE(camera, nullptr);
  // Injected input is in screen coordinates. The projection is redone at each call, so a finger
  // position still matches its world point if the camera has moved between frames.
  auto screenOf = [&](Vector3 world) {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return engine::Vector2{s.x, s.y};
  };
  const float y = Table::tabletopy + 0.2f;
  const float end = -Table::halfLength;
  // The paddle starts in front of the end line: the swipe must draw it back first.
  human->racket->SetPosition({0.0f, y, end + 0.3f});
  human->maxDistanceBehindBallInServe = 0.0f;
  // Press over the ball, draw back behind the end line, then swipe forward through the ball.
  engine::InputInjector::MouseDown(0, screenOf({0.0f, y, end + 0.05f}));
  engine::Runtime::Step();
  // Draws back 0.02 a frame, from 0.05 in front of the end line to 0.25 behind it.
  for (int i = 1; i <= 15; ++i) {
    engine::InputInjector::MouseMove(screenOf({0.0f, y, end + 0.05f - 0.02f * static_cast<float>(i)}));
    engine::Runtime::Step();
  }
  // Goes forward three times as fast, 0.06 a frame, and passes the end line on the fifth step
  // (-0.25 + 0.30 = 0.05). The loop ends at the first stroke, so the finger does not swipe on
  // after the serve.
  for (int i = 1; i <= 30 && strokes.empty(); ++i) {
    engine::InputInjector::MouseMove(screenOf({0.0f, y, end - 0.25f + 0.06f * static_cast<float>(i)}));
    engine::Runtime::Step();
  }
  for (int i = 0; i < 5 && strokes.empty(); ++i) engine::Runtime::Step();
  // An assertion rather than an expectation, because the lines below read strokes[0].
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_TRUE(strokes[0].isServe);
  EXPECT_GT(strokes[0].landingPosition.z, 0.0f);  // onto the computer's half
  EXPECT_TRUE(match.ball->flightPlan.isServeBall);
  EXPECT_TRUE(match.ball->isBallInGame);
  EXPECT_FALSE(human->isInServe);
}

TEST_F(FirstGenerationPlayersTest, FingerSpeedIsZeroWithFewerThanTwoSamplesOrNoTime) {
  MatchController& match = StartMatch(false);
  const engine::Ref<HumanPlayer> human = match.players[0].As<HumanPlayer>();
  human->gestureTracker.Clear();
  EXPECT_EQ(human->CalculateVelocityFromGestureTracker(), Vector3::zero());
  // Both samples carry the same time while the finger has moved. A plain division would give
  // infinity for z (0.1 / 0) and NaN for the unmoved x (0 / 0), so the zero time step must be
  // caught first.
  human->gestureTracker.AddPos(FingerPos{{0.0f, 1.0f, -1.0f}, {100.0f, 100.0f, 0.0f}, 0.0f, 0.0f});
  human->gestureTracker.AddPos(FingerPos{{0.0f, 1.0f, -0.9f}, {100.0f, 140.0f, 0.0f}, 0.0f, 0.0f});
  const Vector3 v = human->CalculateVelocityFromGestureTracker();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  EXPECT_EQ(v, Vector3::zero());
}

}  // namespace
}  // namespace firstgen
