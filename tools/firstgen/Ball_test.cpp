/*
 * Runs the ball in the engine's test runtime and checks both the plans it writes and how they play
 * back. The fixture builds a new ball for each test and collects its collision callbacks in
 * reports_. A test places the ball, hits or fires it, then either reads the plan's arcs directly
 * or steps frames until the plan is used up and reads the reports. The position has to be set
 * before the hit, because a hit starts from where the ball is.
 */
#include "tools/firstgen/Ball.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/EngineTest.h"
#include "match/table/Table.h"

namespace firstgen {
namespace {

using engine::Vector3;

struct Report {
  Vector3 point;
  HitObjectTag tag;
};

class FirstGenerationBallTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Runtime::SetFrameRate(60);
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Ball");
    // The body and the collider go on the object before Ball does, so they already exist when Ball
    // is added.
    object->AddComponent<engine::Rigidbody>()->mass = 0.0027f;
    engine::Ref<engine::SphereCollider> collider = object->AddComponent<engine::SphereCollider>();
    collider->radius = 0.02f;
    material_ = std::make_shared<engine::PhysicMaterial>();
    // The combine test below counts on this 0.85 as the ball's own bounciness.
    material_->bounciness = 0.85f;
    collider->sharedMaterial = material_;
    ball_ = object->AddComponent<Ball>();
    ball_->onCollision = [this](Vector3 p, HitObjectTag tag) { reports_.push_back({p, tag}); };
  }
  // Frames until the plan is used up (or the limit).
  void PlayPlan(int limit = 600) {
    // At 60 frames a second the default limit is ten seconds of play. It keeps a plan that never
    // ends from hanging the run; callers then assert that the plan is inactive to tell the two
    // endings apart.
    for (int i = 0; i < limit && ball_->flightPlan.isActive(); ++i) engine::Runtime::Step();
  }
  engine::Ref<Ball> ball_;
  std::shared_ptr<engine::PhysicMaterial> material_;
  std::vector<Report> reports_;
};

// Beyond the negative z end and above the table top, so a landing with positive z is on the far
// half.
const Vector3 kStriker{0.1f, Table::tabletopy + 0.2f, -1.6f};

TEST_F(FirstGenerationBallTest, RallyShotsAndServesWriteTheirStagesAndTableReports) {
  struct Case {
    const char* name;
    bool serve;
    Vector3 landing;
    int stages;
    int tableReports;
    bool rebound;
  };
  // Each stage but the last ends in a table report, so reports are one fewer than stages. A good
  // serve has three arcs (to the own half, over the net, the rebound) and two reports; a serve
  // that misses the far half loses the rebound and has two arcs and one report.
  const Case cases[] = {
      {"rally on the table", false, {0.2f, Table::tabletopy, 0.9f}, 2, 1, true},
      {"rally off the table", false, {0.2f, Table::tabletopy, 2.2f}, 1, 0, false},
      {"serve on the table", true, {-0.3f, Table::tabletopy, 0.8f}, 3, 2, true},
      {"serve off the table", true, {-0.3f, Table::tabletopy, 2.4f}, 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One ball serves all four cases, so the reports and the position left by the previous case
    // are put back first.
    reports_.clear();
    ball_->SetPosition(kStriker);
    if (c.serve) {
      ball_->HitServe(c.landing, 0.25f, 0.9f, 0.0f, {}, 0.0f, 1.0f, 1.0f);
    } else {
      ball_->HitBall(c.landing, Table::netHeight + 0.15f, 0.7f, 0.0f, 0.0f, {}, true, 0.0f, 1.0f, 1.0f);
    }
    EXPECT_EQ(ball_->flightPlan.stageCount, c.stages);
    EXPECT_EQ(ball_->flightPlan.reboundStage != nullptr, c.rebound);
    EXPECT_EQ(ball_->flightPlan.isServeBall, c.serve);
    PlayPlan();
    ASSERT_FALSE(ball_->flightPlan.isActive());
    // An assertion that ends the test, not just a check: reports_.front() and back() below must
    // not run on an empty list.
    ASSERT_EQ(static_cast<int>(reports_.size()), c.tableReports);
    for (const Report& r : reports_) {
      EXPECT_EQ(r.tag, HitObjectTag::Table);
      EXPECT_NEAR(r.point.y, Table::tabletopy, 1e-3f);
    }
    if (c.rebound) {
      // The last table report is the aimed landing point.
      EXPECT_NEAR(reports_.back().point.x, c.landing.x, 1e-3f);
      EXPECT_NEAR(reports_.back().point.z, c.landing.z, 1e-3f);
    }
    if (c.serve && c.tableReports == 2) {
      EXPECT_LT(reports_.front().point.z, 0.0f);  // the server's own half
    }
    // Handed to the engine: dynamic, with gravity, after the hand-over.
    engine::Runtime::Step();
    const auto body = ball_->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
  }
}

TEST_F(FirstGenerationBallTest, TheReboundRisesTwentyCentimetresAndKeepsReboundTimesTheHorizontalSpeed) {
  for (float rebound : {1.0f, 0.6f}) {
    ball_->SetPosition(kStriker);
    ball_->HitBall({0.3f, Table::tabletopy, 0.7f}, Table::netHeight + 0.1f, 0.6f, 2.0f, 1.0f, {}, true, 0.1f, rebound,
                   1.0f);
    // Stage objects are reused by the next hit, so these references are taken anew in each pass
    // and hold only until the following HitBall.
    const FlightPlanStage& first = *ball_->flightPlan.stages[0];
    const FlightPlanStage& bounce = *ball_->flightPlan.reboundStage;
    // The velocity at the end of the first arc is the one the ball brings into the bounce.
    const Vector3 in = first.flight.Velocity(first.duration);
    const Vector3 out = bounce.flight.initialVelocity;
    EXPECT_NEAR(out.x, rebound * in.x, 1e-4f);
    EXPECT_NEAR(out.z, rebound * in.z, 1e-4f);
    // The rise is measured from the bounce point to the apex and is the same for both rebound
    // factors, which act on x and z only. Under a gravity of 9.81 it needs an upward speed of
    // sqrt(2 * 9.81 * 0.2), about 1.98.
    const float rise = bounce.flight.Position(bounce.flight.apexTime()).y - bounce.flight.initialPosition.y;
    EXPECT_NEAR(rise, 0.2f, 1e-4f);
    EXPECT_EQ(bounce.flight.gravity, engine::Physics::gravity);
  }
}

TEST_F(FirstGenerationBallTest, TheThreeTimeScalesMultiplyAndFlightTimeCountsPlanTime) {
  ball_->SetPosition(kStriker);
  ball_->HitBall({0.0f, Table::tabletopy, 0.9f}, Table::netHeight + 0.15f, 0.7f, 0.0f, 0.0f, {}, true, 0.0f, 1.0f,
                 2.0f);
  BallFlightPlan& plan = ball_->flightPlan;
  EXPECT_FLOAT_EQ(plan.totalTimeScale(), 2.0f);
  const float total = plan.GetTotalDuration();
  int frames = 0;
  while (plan.isActive() && frames < 1000) {
    // At a total scale of 2 each call moves the plan by 0.02 s, so a plan of 0.8 s would be used
    // up after 40 calls, or 0.4 s of real time.
    plan.Update(0.01f);
    ++frames;
  }
  // Half the plan's time in real time; the plan's own clock counts all of it.
  EXPECT_NEAR(frames * 0.01f, total / 2.0f, 0.02f);
  // The last step may run past the end by up to 0.02 s of plan time, hence the wider tolerance.
  EXPECT_NEAR(plan.flightTime, total, 0.03f);
}

TEST_F(FirstGenerationBallTest, ALongFrameSwitchesOneStageAndCarriesTheOvershoot) {
  BallFlightPlan plan;
  for (float duration : {0.1f, 0.05f, 0.3f}) plan.AddStage().duration = duration;
  plan.Start();
  plan.Update(0.2f);  // 0.1 over the first stage: more than the whole second one
  // 0.2 less the first stage's 0.1 leaves 0.1 on the second stage's clock, already beyond its
  // 0.05, yet the plan stays there because a call changes stage at most once.
  EXPECT_EQ(plan.activeStage, 1);
  EXPECT_NEAR(plan.ActiveStage()->flight.timeOfFlight, 0.1f, 1e-6f);
  plan.Update(0.0f);  // the overshoot is consumed at the next call
  EXPECT_EQ(plan.activeStage, 2);
  // 0.1 less the second stage's 0.05 is carried into the third.
  EXPECT_NEAR(plan.ActiveStage()->flight.timeOfFlight, 0.05f, 1e-6f);
  // Reset keeps the stage objects for the next plan.
  const FlightPlanStage* kept = plan.stages[0].get();
  plan.Reset();
  EXPECT_EQ(plan.stageCount, 0);
  EXPECT_EQ(&plan.AddStage(), kept);
  // Null is not a stage in use, so this sums every stage, here the single one just added. Zero
  // shows that the reused object no longer carries its old 0.1 s.
  EXPECT_EQ(plan.GetDurationTillStage(nullptr), 0.0f);
}

TEST_F(FirstGenerationBallTest, RallyTimeComesFromTheNaturalParabolaOrFromSpinAndHeight) {
  // Natural time under 4 s with useNormalTime: the requested time is not used.
  ball_->SetPosition(kStriker);
  ball_->HitBall({0.0f, Table::tabletopy, 0.9f}, Table::netHeight + 0.15f, 3.0f, 0.0f, 0.0f, {}, true, 0.0f, 1.0f,
                 1.0f);
  // Well below the 3 s asked for, so the time came from the parabola over the net height.
  const float natural = ball_->flightPlan.timeToLand;
  EXPECT_LT(natural, 1.5f);
  // Without it the flight is matched to the requested time, slower by height and spin...
  ball_->SetPosition(kStriker);
  ball_->HitBall({0.0f, Table::tabletopy, 0.9f}, Table::netHeight + 0.15f, 1.5f, 0.0f, 0.0f, {}, false, 0.0f, 1.0f,
                 1.0f);
  EXPECT_FLOAT_EQ(ball_->flightPlan.timeToLand, 1.5f);
  // ...and faster by spin alone; either way the first arc ends at the aimed point.
  ball_->SetPosition(kStriker);
  ball_->HitBall({0.0f, Table::tabletopy, 0.9f}, Table::netHeight + 0.15f, 0.3f, 0.0f, 0.0f, {}, false, 0.0f, 1.0f,
                 1.0f);
  // From z = -1.6 to 0.9 in 0.3 s is about 8.3 units a second. At that pace plain gravity could
  // not bring the ball down to the aimed point in time, so the arc gets a stronger one.
  EXPECT_FLOAT_EQ(ball_->flightPlan.timeToLand, 0.3f);
  const FlightPlanStage& first = *ball_->flightPlan.stages[0];
  const Vector3 end = first.flight.Position(first.duration);
  EXPECT_NEAR(end.z, 0.9f, 1e-3f);
  EXPECT_NEAR(end.y, Table::tabletopy, 1e-3f);
  EXPECT_LT(first.flight.gravity.y, engine::Physics::gravity.y);  // pulled down by topspin
}

TEST_F(FirstGenerationBallTest, AServeAskedForMoreTimeRisesHigherAndForLessIsPulledDown) {
  const Vector3 landing{0.2f, Table::tabletopy, 0.9f};
  // Returns the apex height above the table and the vertical gravity of the second arc, the one
  // from the server's own half to the aimed point.
  auto serve = [&](float time) {
    ball_->SetPosition({-0.5f, Table::tabletopy + 0.25f, -1.37f});
    ball_->HitServe(landing, 0.1f, time, 0.0f, {}, 0.0f, 1.0f, 1.0f);
    const FlightPlanStage& second = *ball_->flightPlan.stages[1];
    return std::pair{second.flight.Position(second.flight.apexTime()).y - Table::tabletopy, second.flight.gravity.y};
  };
  const auto [slowRise, slowGravity] = serve(1.6f);
  // This call overwrites the plan of the slower serve, whose figures were already returned by
  // value. The plan read further down is therefore the 0.5 s one.
  const auto [quickRise, quickGravity] = serve(0.5f);
  EXPECT_GT(slowRise, quickRise);
  EXPECT_FLOAT_EQ(slowGravity, engine::Physics::gravity.y);
  EXPECT_LT(quickGravity, engine::Physics::gravity.y);
  // Both reach the aimed point at their planned time.
  const BallFlightPlan& plan = ball_->flightPlan;
  const FlightPlanStage& second = *plan.stages[1];
  const Vector3 end = second.flight.Position(second.duration);
  EXPECT_NEAR(end.z, landing.z, 2e-3f);
  EXPECT_NEAR(end.x, landing.x, 2e-3f);
  // The time to land runs from the strike and includes the arc to the server's own half.
  EXPECT_NEAR(plan.stages[0]->duration + second.duration, plan.timeToLand, 1e-4f);
}

TEST_F(FirstGenerationBallTest, OutOfRangeEndsAnArcAtTheTableBoxOrTheDrop) {
  struct Case {
    const char* name;
    Vector3 velocity;
    Vector3 gravity;
    float expected;
  };
  const float w = 2.0f * Table::halfwidth;
  // The tiny gravity in the first two cases keeps the drop limit from being reached before the
  // distance limit. The drop limit is 0.4 of the table top's height: for a top at 0.76 that is
  // 0.304, fallen in about 0.25 s at 9.81, but in about 780 s at 1e-6, which is why the slow case
  // meets the cut at 200.
  const Case cases[] = {
      {"sideways past a table width", {4.0f, 0.0f, 0.0f}, {0.0f, -0.001f, 0.0f}, w / 4.0f},
      {"endwise past 1.5 half lengths", {0.0f, 0.0f, -5.0f}, {0.0f, -0.001f, 0.0f}, 1.5f * Table::halfLength / 5.0f},
      {"dropping first", {0.1f, 0.0f, 0.1f}, {0.0f, -9.81f, 0.0f}, std::sqrt(2.0f * 0.4f * Table::tabletopy / 9.81f)},
      {"a slow drop is cut at 200 s", {0.0f, 0.0f, 0.0f}, {0.0f, -1e-6f, 0.0f}, 200.0f},
      {"a rising arc never drops: ended at once", {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GravityFlight f;
    f.Fire({0.0f, 1.0f, 0.0f}, c.velocity, c.gravity);
    EXPECT_NEAR(Ball::DurationTillOutOfRange(f), c.expected, 1e-3f);
  }
}

TEST_F(FirstGenerationBallTest, BouncesCombineByTheHitMaterialsMode) {
  struct Case {
    engine::PhysicMaterialCombine mode;
    float expected;
  };
  // With 0.85 for the ball and 0.45 for the table, the average is 0.65 and the product 0.3825.
  // Only the table's mode is varied, so the expected values follow the surface that was hit.
  const Case cases[] = {{engine::PhysicMaterialCombine::Average, 0.65f},
                        {engine::PhysicMaterialCombine::Multiply, 0.85f * 0.45f},
                        {engine::PhysicMaterialCombine::Minimum, 0.45f},
                        {engine::PhysicMaterialCombine::Maximum, 0.85f}};
  for (const Case& c : cases) {
    engine::PhysicMaterial table;
    table.bounciness = 0.45f;
    table.bounceCombine = c.mode;
    EXPECT_NEAR(ball_->CombineBounce(&table), c.expected, 1e-6f);
    const Vector3 out = ball_->Rebound({1.0f, -2.0f, 3.0f}, &table);
    // The vertical speed is turned round and scaled, -2 becoming 1.3 for the average, while the
    // horizontal speed passes through unchanged.
    EXPECT_NEAR(out.y, 2.0f * c.expected, 1e-5f);
    EXPECT_EQ(out.x, 1.0f);
  }
  // Without a material on the hit surface the ball's own bounciness is used alone.
  EXPECT_FLOAT_EQ(ball_->CombineBounce(nullptr), 0.85f);
  // Only the spin about the vertical axis outlives a bounce, at 0.7 of its value: 2.0 becomes 1.4.
  EXPECT_EQ(Ball::spinAfterRebound({3.0f, 2.0f, 1.0f}), (Vector3{0.0f, 1.4f, 0.0f}));
}

TEST_F(FirstGenerationBallTest, InEngineFlightTheBallReportsFloorOnceAndStops) {
  ball_->SetPosition({0.0f, 0.5f, 0.0f});
  ball_->Fire({0.0f, 0.0f, 0.0f});
  // Two seconds of frames. Falling from 0.5 to -0.5 takes about 0.45 s at 9.81, so there is ample
  // time left for an unwanted second report to show up.
  for (int i = 0; i < 120; ++i) engine::Runtime::Step();
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].tag, HitObjectTag::Floor);
  EXPECT_LE(reports_[0].point.y, -0.5f);
  EXPECT_TRUE(ball_->GetComponent<engine::Rigidbody>()->isKinematic);
}

}  // namespace
}  // namespace firstgen
