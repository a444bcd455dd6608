/*
 * Raises the match events by hand on a camera rig and checks which situation the controller ends
 * up in and for which player. The fixture sets a human on side -1 against a plain computer player
 * on side 1, with a fake match supplying the ball and time scale. The first test covers the choice
 * of situation, the second the way back through the completion action, and the last the delays
 * worked out from a recorded flight.
 */
#include "presentation/camera/MatchCameraSituations.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/player/testing/PlayerBodyKit.h"
#include "match/table/Table.h"
#include "presentation/camera/CameraBehavioursDB.h"
#include "presentation/testing/CameraTestKit.h"

namespace {

using Interval = TTCameraBehaviour::GameplayIntervalType;

class MatchCameraSituationsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The log's echo is switched off for each test and must be switched on again in TearDown, or
    // later tests in the same run would stay silent.
    engine::Log::SetEchoToStderr(false);
    human = camera_testing::MakeHuman({0, 0, -2}, -1);
    const auto object = engine::GameObject::Create("Opponent");
    engine::GameObject::Create("Body", object->transform());
    opponent = object->AddComponent<TableTennisPlayerBase>();
    opponent->tableSide = 1;
    rig = camera_testing::MakeCameraRig(nullptr, &match);  // the shipped behaviours
  }
  void TearDown() override {
    engine::Log::SetEchoToStderr(true);
    EngineTest::TearDown();
  }
  TTCameraController& camera() { return *rig.controller; }
  // Compares object identity, so the situation must be set for this very player and not just for
  // one of the same kind.
  bool ForHuman() const { return rig.controller->cameraOptions.player.get() == human.get(); }

  engine::Ref<TableTennisHumanPlayer> human;
  engine::Ref<TableTennisPlayerBase> opponent;
  camera_testing::FakeMatch match;
  camera_testing::CameraRig rig;
};

TEST_F(MatchCameraSituationsTest, ServesAndComingBallsSetTheHumansSituations) {
  MatchCameraSituations::OnServe(camera(), *human, opponent.get());
  EXPECT_EQ(camera().activePositionType, Interval::ServeCamera);
  EXPECT_TRUE(ForHuman());
  MatchCameraSituations::OnServe(camera(), *opponent, human.get());
  EXPECT_EQ(camera().activePositionType, Interval::ReceiveServeCamera);
  EXPECT_TRUE(ForHuman());
  // The null ball is allowed because a human receiver is handled before the ball is used.
  MatchCameraSituations::OnBallHit(camera(), *opponent, human.get(), nullptr);
  EXPECT_EQ(camera().activePositionType, Interval::RegularPlayCamera);
  EXPECT_TRUE(ForHuman());
  ASSERT_NE(camera().cameraBehaviour(), nullptr);
  // A computer-only rally leaves the camera as it is.
  MatchCameraSituations::OnServe(camera(), *opponent, nullptr);
  // Here the human is the one about to miss, so no win shot follows and regular play stays active.
  MatchCameraSituations::OnPlayerWillMiss(camera(), *human, opponent.get(), nullptr);
  EXPECT_EQ(camera().activePositionType, Interval::RegularPlayCamera);
}

TEST_F(MatchCameraSituationsTest, TheHumansShotOffTheTableShowsTheMissThenReturnsToRegularPlay) {
  const auto ball = camera_testing::MakeBall({0, 1, -1.5f});  // lands on no half
  match.ball = ball;
  MatchCameraSituations::OnBallHit(camera(), *human, opponent.get(), ball.get());
  EXPECT_EQ(camera().activePositionType, Interval::BallMissTable);
  ASSERT_TRUE(camera().cameraOptions.onDone);
  EXPECT_FALSE(camera().cameraOptions.useDelay);  // no recorded flight: the behaviour's own delay
  // The limit of 600 frames ends the loop if the completion never comes, and the check below then
  // fails instead of the test hanging.
  for (int frame = 0; frame < 600 && camera().activePositionType == Interval::BallMissTable; ++frame) {
    engine::Runtime::Step();
  }
  EXPECT_EQ(camera().activePositionType, Interval::RegularPlayCamera);
  EXPECT_TRUE(ForHuman());
}

// The opponent cannot reach the ball: the win shot waits half the flight left to its half.
TEST_F(MatchCameraSituationsTest, AWinShotWaitsHalfTheFlightToTheOpponentsHalf) {
  flight_testing::ScopedFlightConstants vacuum(flight_testing::Vacuum);
  MagnusForceAndAirResistanceSquaredBallFlight model;
  const auto ball = body_testing::MakeBall();
  // The shot lands on the opponent's half after 0.6 s, so the expected delay is 0.3 s.
  body_testing::Launch(*ball, body_testing::ShotTo(1, {0.1f, Table::tabletopy + 0.02f, 0.8f}, 0.6f), model);
  // A scale other than 1 shows that the win shot's delay does not depend on it: a scaled delay
  // would be 0.15 s.
  match.timeScale = 0.5f;
  MatchCameraSituations::OnPlayerWillMiss(camera(), *opponent, human.get(), ball.get());
  EXPECT_EQ(camera().activePositionType, Interval::WinShot);
  EXPECT_TRUE(camera().cameraOptions.useDelay);
  EXPECT_NEAR(camera().cameraOptions.delay, 0.3f, 0.02f);

  // A shot past the table's end comes down through table-top height at about its landing time.
  body_testing::Launch(*ball, body_testing::ShotTo(1, {0.1f, Table::tabletopy, 1.9f}, 0.7f), model);
  // The target lies at z = 1.9, beyond the end of the table, and exactly at table-top height, so
  // the sampled crossing falls close to the shot's 0.7 s.
  EXPECT_NEAR(MatchCameraSituations::FlightTimeToTableHeight(*ball), 0.7f, 0.02f);
  EXPECT_FLOAT_EQ(MatchCameraSituations::FlightTimeToSide(*ball, -1), 0.0f);  // it starts on that half
}

}  // namespace
