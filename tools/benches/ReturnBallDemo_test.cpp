/*
 * Checks how the demo picks its animator speeds, when it refuses to queue a hit, and how a
 * launched ball is met, sent back and followed by a pause. The fixture builds a bench on the
 * positive half and a player on the negative half. Some tests call HitBall directly with chosen
 * arrival times and inspect the plan's queue, while others go through LaunchBall, one of them
 * stepping the runtime until the hit.
 */
#include "tools/benches/ReturnBallDemo.h"

#include <optional>
#include <typeinfo>

#include <gtest/gtest.h>

#include "core/math/Vector3Ex.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/ball/PhysicsBall.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/player/testing/PlayerBodyKit.h"
#include "tools/benches/BallHitTest.h"

namespace {

using engine::Vector3;

class ReturnBallDemoTest : public ::testing::Test {
 protected:
  // The runtime is reset first, since everything after it creates objects there. The fixed 60
  // frames per second give the frame counts below a meaning in seconds.
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Runtime::SetFrameRate(60);
    constants_.emplace();
    ASSERT_TRUE(KineticAnimationInfoDB::instance());
    bench = engine::GameObject::Create("LaunchPoint")->AddComponent<BallHitTest>();
    bench->transform()->SetPosition({0, 1.0f, 1.8f});
    // Faces -z, from the launch half towards the player's.
    bench->transform()->SetForward({0, 0, -1});
    bench->velocityMagnitude = 6;
    bench->angularVelocityMagnitude = 20;
    bench->aimHeightAboveNet = 0.15f;
    bench->aimHeightAboveTable = 0.05f;
    bench->symDeltaTime = 0.02f;
    bench->velOptimizationUseIntegrator = 1;
    bench->minMaxRange = 0.5f;
    bench->velocityBoundaries = {0, 20, 10};
    bench->heightBoundaries = {0, 10, 0};
    body_ = body_testing::MakeBody(-1, {0, 0, -2.2f});
    demo = body_.plan->gameObject()->AddComponent<ReturnBallDemo>();
    demo->hitTest = bench;
    demo->ball = body_testing::MakeBall();
    demo->start = engine::GameObject::Create("Start")->transform();
    demo->start->SetPosition({0, 0, -2.2f});
    demo->racketCenter = body_.racket;
  }
  // The handles are dropped before the runtime that owns their objects is reset.
  void TearDown() override {
    demo = {};
    bench = {};
    body_ = {};
    constants_.reset();
    engine::Runtime::Reset();
  }
  // A ball point half a metre to the side and ahead of the player, which needs moves.
  Vector3 HitPosition() const { return {0.9f, 0.95f, -1.7f}; }
  // Where the body has to stand for the animation's racket to meet HitPosition: the ball point
  // less the animation's hit offset, dropped to the ground.
  Vector3 Target() const { return Vector3Ex::OnGround(HitPosition() - demo->hitAnimation()->hitPosition, 0.0f); }
  // Compares exact dynamic types, so an element of a derived class is not counted.
  int Count(const std::type_info& type) const {
    int n = 0;
    for (size_t i = 0; i < body_.plan->kineticPlan.size(); ++i) {
      if (typeid(*body_.plan->kineticPlan[i]) == type) ++n;
    }
    return n;
  }

  engine::Ref<BallHitTest> bench;
  engine::Ref<ReturnBallDemo> demo;
  body_testing::Body body_;
  std::optional<flight_testing::ScopedFlightConstants> constants_;
};

// With d the length of the moves and h the hit's time in its animation, the moves have hitTime - h
// to play in. Up to 2.5x they catch up alone; beyond that, moves and hit share the speed (d + h) /
// hitTime, which is refused when it is itself above 2.5. With d = 0.6 and h = 0.3, a ball at 0.5 s
// would need moves at 3x, so both play at 0.9 / 0.5 = 1.8x; a ball at 0.3 s needs 3x for both, and
// nothing is queued.
TEST_F(ReturnBallDemoTest, TheSpeedsFollowTheBallsArrivalAgainstTheMovesAndTheHit) {
  const KineticPlan::AnimSearchSolution solution = demo->FindSolutionToPosition(Target());
  const float d = solution.totalDuration;
  const float h = demo->hitAnimation()->hitTime;
  ASSERT_GT(d, 0.2f);
  ASSERT_GT(solution.animList.size(), 0u);
  struct Case {
    float hitTime;
    float moves, hit;
    bool queued;
  };
  for (const Case& c : {
           Case{d + h + 0.5f, 1, 1, true},  // late ball: both at their own pace
           Case{d + h, 1, 1, true},         // just in time
           Case{h + d / 2, 2, 1, true},     // the moves alone catch up
           Case{h + d / 3, (d + h) / (h + d / 3), (d + h) / (h + d / 3), (d + h) / (h + d / 3) <= 2.5f},
           Case{h, (d + h) / h, (d + h) / h, (d + h) / h <= 2.5f},  // no time for the moves at all
       }) {
    // Empties the queue, so that the counts below see this case's elements alone.
    body_.plan->CancelAll(false);
    const bool queued = demo->HitBall(HitPosition(), demo->ball->flightSequence, c.hitTime, 0.1f);
    EXPECT_EQ(queued, c.queued) << c.hitTime;
    // The speeds are checked for refused cases too: HitBall sets them before it gives up.
    EXPECT_NEAR(demo->moveSpeed, c.moves, 1e-4f) << c.hitTime;
    EXPECT_NEAR(demo->hitSpeed, c.hit, 1e-4f) << c.hitTime;
    if (!queued) {
      EXPECT_EQ(Count(typeid(KineticElementHit)), 0) << c.hitTime;
      continue;
    }
    ASSERT_EQ(Count(typeid(KineticElementMove)), static_cast<int>(solution.animList.size())) << c.hitTime;
    // The hit is queued last, behind its moves.
    const auto* swing = dynamic_cast<const KineticElementHit*>(body_.plan->kineticPlan.back().get());
    ASSERT_NE(swing, nullptr);
    EXPECT_FLOAT_EQ(swing->animatorSpeed, c.hit);
    EXPECT_FLOAT_EQ(swing->flightTimeWhenHit, c.hitTime);
    EXPECT_TRUE(swing->useIK);
    EXPECT_EQ(swing->hitPosition, HitPosition());
    // Compares addresses: the swing has to follow the ball's own flight, not a copy of it.
    EXPECT_EQ(swing->trackFlight(), &demo->ball->flightSequence);
    // Stops before the last element, which is the hit and has its own speed.
    for (size_t i = 0; i + 1 < body_.plan->kineticPlan.size(); ++i) {
      EXPECT_FLOAT_EQ(body_.plan->kineticPlan[i]->animatorSpeed, c.moves);
    }
  }
}

// The 2.5x limit applies to moves that are played. An instant move places the body at once and
// queues the hit alone, so the limit does not stop it.
TEST_F(ReturnBallDemoTest, MovesAboveTwoAndAHalfTimesQueueNothingButAnInstantMoveHitsAlone) {
  const KineticPlan::AnimSearchSolution solution = demo->FindSolutionToPosition(Target());
  const float h = demo->hitAnimation()->hitTime;
  const float early = (solution.totalDuration + h) / 3;  // moves and hit would need three times their speed
  body_.plan->CancelAll(false);
  EXPECT_FALSE(demo->HitBall(HitPosition(), demo->ball->flightSequence, early, 0.1f));
  EXPECT_EQ(Count(typeid(KineticElementMove)) + Count(typeid(KineticElementHit)), 0);

  demo->instantMove = true;
  ASSERT_TRUE(demo->HitBall(HitPosition(), demo->ball->flightSequence, early, 0.1f));
  // The time of the skipped moves still counts in the hit's speed: (d + h) / ((d + h) / 3) = 3.
  EXPECT_NEAR(demo->hitSpeed, 3.0f, 1e-4f);
  EXPECT_EQ(Count(typeid(KineticElementMove)), 0);
  EXPECT_EQ(Count(typeid(KineticElementHit)), 1);
  // The body already stands at the solution's start, with no frame stepped.
  EXPECT_NEAR((demo->transform()->position() - solution.startPosition).magnitude(), 0, 1e-5f);
  const auto* swing = dynamic_cast<const KineticElementHit*>(body_.plan->kineticPlan.back().get());
  ASSERT_NE(swing, nullptr);
  // The animation's own displacement is turned by the start rotation before it is added to the
  // standing point.
  const Vector3 end = Target() + solution.startRotation * demo->hitAnimation()->positionChange;
  EXPECT_NEAR((swing->desiredEndPosition - end).magnitude(), 0, 1e-5f);

  // A ball at or past its hit moment cannot be met: nothing is queued.
  body_.plan->CancelAll(false);
  // instantMove is still on here, so the refusal comes from the hit time of zero, which no speed
  // could meet.
  EXPECT_FALSE(demo->HitBall(HitPosition(), demo->ball->flightSequence, 0.0f, 0.0f));
  EXPECT_EQ(Count(typeid(KineticElementHit)), 0);
}

// Runs the whole course: launch, moves, hit, return, pause and resume.
TEST_F(ReturnBallDemoTest, TheLaunchedBallIsMetSentBackAndPlayPausesUntilResumed) {
  // A looped ball at its slowest landing speed, which the body can reach in time.
  bench->aimHeightAboveNet = 0.5f;
  bench->minMaxRange = 0.0f;
  bench->OptimizeVelocity();
  ASSERT_TRUE(demo->LaunchBall());
  const Vector3 launch = bench->GetInitialConditions().position;
  // More than one stage means that the ball bounces at least once before the flight ends.
  EXPECT_GT(demo->ball->flightSequence.stageCount(), 1);
  EXPECT_LE(demo->ball->flightSequence.stageCount(), 3);
  // At most eight seconds at 60 frames per second, ending early at the hit.
  for (int frame = 0; frame < 480 && !demo->paused; ++frame) engine::Runtime::Step();
  ASSERT_TRUE(demo->paused);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // The racket is measured against the planned point (how close it gets is what the demo shows).
  EXPECT_EQ(demo->calculatedHitPoint, demo->plannedHitPosition);
  // A loose bound: it catches a swing in the wrong place, not a slightly inaccurate one.
  EXPECT_LT((demo->realHitPoint - demo->calculatedHitPoint).magnitude(), 1.5f);
  // The ball leaves the hit point rising, back towards the launch half, without spin.
  const FlightSequence& back = demo->ball->flightSequence;
  EXPECT_NEAR((back.Position() - demo->calculatedHitPoint).magnitude(), 0, 1e-4f);
  EXPECT_GT(back.Velocity().y, 0.0f);
  EXPECT_GT(back.Velocity().z, 0.0f);
  EXPECT_EQ(back.AngularVelocity(), Vector3::zero());
  // The return flight has to end beyond the net, on the launch half.
  EXPECT_GT(back.PositionAt(back.flightDuration()).z, 0.0f) << launch.ToString();
  // A further frame must not let play run again by itself.
  engine::Runtime::Step();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Resume only clears the flag; the demo restores the time scale when it next updates, hence the
  // step before the check.
  demo->Resume();
  engine::Runtime::Step();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ReturnBallDemoTest, NoBallOrNoReachableHitPointQueuesNothing) {
  demo->ball = {};
  EXPECT_FALSE(demo->LaunchBall());
  // The ball is put back, so that the second refusal can come only from the launch direction.
  demo->ball = body_testing::MakeBall();
  // Launched away from the player's half, the ball never comes within reach.
  bench->transform()->SetForward({0, 0, 1});
  EXPECT_FALSE(demo->LaunchBall());
  EXPECT_EQ(Count(typeid(KineticElementHit)), 0);
}

}  // namespace
