/*
 * Tests of the shot demo on a real player body with the animation database. The fixture puts the
 * body, a start marker and a ball into a fresh runtime at 60 frames a second. The tests check
 * where the three values place the ball, what HitBall queues, and, by stepping frames until the
 * demo has measured, that the racket gets near the planned point.
 */
#include "tools/benches/HitBallDemo.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/player/testing/PlayerBodyKit.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;

class HitBallDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Runtime::SetFrameRate(60);
    constants_.emplace();
    // Without the database there is no hit animation and HitBall returns -1, so the setup stops
    // here with a clear failure.
    ASSERT_TRUE(KineticAnimationInfoDB::instance());
    body_ = body_testing::MakeBody(-1, {0, 0, -2.2f});
    demo = body_.plan->gameObject()->AddComponent<HitBallDemo>();
    demo->ball = engine::GameObject::Create("Ball")->transform();
    demo->ball->SetLocalScale({0.04f, 0.04f, 0.04f});
    demo->start = engine::GameObject::Create("Start")->transform();
    demo->start->SetPosition({0, 0, -2.2f});
    demo->racketCenter = body_.racket;
  }
  void TearDown() override {
    // The demo and the body are let go before the runtime that holds their objects is reset.
    demo = {};
    body_ = {};
    constants_.reset();
    engine::Runtime::Reset();
  }
  engine::Ref<HitBallDemo> demo;
  body_testing::Body body_;
  std::optional<flight_testing::ScopedFlightConstants> constants_;
};

TEST_F(HitBallDemoTest, TheBallStandsOnTheNearSideWithinAQuarterOfTheTableOfItsEnd) {
  struct Case {
    float x, y, z;
    Vector3 expected;
  };
  const float top = Table::tabletopy, net = Table::netHeight, half = Table::halfLength, w = Table::halfwidth;
  // The middle, both extremes and values out of range. The last case shows the clamping: 3, 2, -3
  // lands where 1, 1, -1 would. A positive z value gives the more negative z, farther from the
  // net.
  for (const Case& c :
       {Case{0, 0, 0, {0, top, -half}}, Case{1, 1, 1, {w, top + 5 * net, -1.5f * half}},
        Case{-1, 0.5f, -1, {-w, top + 2.5f * net, -0.5f * half}}, Case{3, 2, -3, {w, top + 5 * net, -0.5f * half}}}) {
    demo->xBall = c.x;
    demo->yBall = c.y;
    demo->zBall = c.z;
    demo->UpdateBallPos();
    EXPECT_NEAR((demo->ball->position() - c.expected).magnitude(), 0, 1e-4f) << c.x << " " << c.y << " " << c.z;
  }
}

TEST_F(HitBallDemoTest, TheMovesAndTheHitAreQueuedAndTheRacketIsMeasuredAtTheHitMoment) {
  demo->xBall = 0.3f;
  demo->yBall = 0.4f;
  demo->UpdateBallPos();
  const int moves = demo->HitBall();
  ASSERT_GE(moves, 0);
  // One element for each move and one more for the swing, which is queued last and so is found at
  // the back.
  ASSERT_EQ(body_.plan->Count(), moves + 1);
  const auto* swing = dynamic_cast<const KineticElementHit*>(body_.plan->kineticPlan.back().get());
  ASSERT_NE(swing, nullptr);
  const HitAnimationInfo* hit = demo->hitAnimation();
  // The ball's scale is 0.04, so its surface is 0.02 from the centre along the racket's negative
  // z.
  const Vector3 expected = demo->ball->position() + hit->racketRotationAtHit * Vector3(0, 0, -0.02f);
  EXPECT_NEAR((swing->hitPosition - expected).magnitude(), 0, 1e-5f);
  // Every queued animation plays at a finite speed, at most three times its own.
  for (const auto& element : body_.plan->kineticPlan) {
    EXPECT_GT(element->animatorSpeed, 0.0f);
    EXPECT_LE(element->animatorSpeed, 3.0f);
  }
  // Stops at the measurement, or after 480 frames, 8 s, so a swing that never hits fails the test
  // and does not hang it.
  for (int frame = 0; frame < 480 && !demo->measured; ++frame) engine::Runtime::Step();
  ASSERT_TRUE(demo->measured);
  EXPECT_EQ(demo->calculatedHitPoint, expected);
  // A wide bound: it checks that the racket comes to the right area, not how exact the stroke is.
  EXPECT_LT((demo->realHitPoint - demo->calculatedHitPoint).magnitude(), 0.5f);
}

// A ball exactly where the hit animation meets it from the start pose: no move is queued and the
// swing has no distance to cover, so the speed division has nothing to divide by; the swing then
// plays at the fastest speed the demo allows, and the racket still reaches the ball.
TEST_F(HitBallDemoTest, AZeroDistanceToTheTargetPlaysTheSwingAtAFiniteSpeed) {
  const HitAnimationInfo* hit = demo->hitAnimation();
  ASSERT_NE(hit, nullptr);
  // HitBall subtracts the same hit position again, so the target comes out as the start spot
  // itself.
  demo->ball->SetPosition(demo->start->position() + hit->hitPosition);
  ASSERT_EQ(demo->HitBall(), 0);
  ASSERT_EQ(body_.plan->Count(), 1);
  const auto* swing = dynamic_cast<const KineticElementHit*>(body_.plan->kineticPlan.back().get());
  ASSERT_NE(swing, nullptr);
  EXPECT_TRUE(std::isfinite(swing->animatorSpeed));
  EXPECT_FLOAT_EQ(swing->animatorSpeed, 3.0f);
  EXPECT_NEAR((swing->desiredEndPosition - demo->start->position()).magnitude(), 0, 1e-5f);
  // With nothing queued, the end of the moves is the start of the plan.
  EXPECT_EQ(demo->movePositionOnFloor, demo->start->position());
  for (int frame = 0; frame < 480 && !demo->measured; ++frame) engine::Runtime::Step();
  ASSERT_TRUE(demo->measured);
  EXPECT_TRUE(std::isfinite(demo->realHitPoint.x) && std::isfinite(demo->realHitPoint.y) &&
              std::isfinite(demo->realHitPoint.z));
}

}  // namespace
