/*
 * Builds shots and serves into a real ball's flight sequence and measures the stages that come
 * out. The fixture fixes gravity and places the ball; each test then fills a Sim, calls the
 * builder and evaluates the stage flights at chosen times. Several tests first compute the natural
 * time from a ParabolicFlight, to make sure the request reaches the branch they mean to check. All
 * builds of one test write to the same sequence, so values to compare are read before the next
 * build.
 */
#include "match/ball/AnalyticFlightTrajectory.h"

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/flight/CatmullRomSplineBallFlight.h"
#include "match/flight/FlightPool.h"
#include "match/flight/GravityBallFlight.h"
#include "match/flight/HitBallParams.h"
#include "match/flight/ParabolicFlight.h"
#include "match/player/testing/PlayerBodyKit.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;
using Sim = AnalyticFlightTrajectory::SequenceSimulationParams;

constexpr float kG = 9.81f;

class AnalyticTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Fixed here so that the expected values built from kG hold exactly.
    engine::Physics::gravity = {0.0f, -kG, 0.0f};
    ball_ = body_testing::MakeBall();
    // The serve tests change the bounciness, so each ball gets a new material.
    ball_->GetComponent<engine::Collider>()->sharedMaterial = std::make_shared<engine::PhysicMaterial>();
  }

  // A shot from the near half (z = -1.2, 0.25 m above the table) to the far half.
  Sim Shot(Vector3 landing, float clearance, float time, bool useNormalTime = false) {
    // The builder takes the start point from the ball, so a Sim is valid only while the ball stays
    // here.
    ball_->SetPosition({0.1f, Table::tabletopy + 0.25f, -1.2f});
    Sim sim = Sim::DefaultRecordFlightParams(&model_, ball_.get(), landing, clearance, time, 0.0f, 0.0f);
    // The factory turns normal time on; most tests need it off so that the requested time decides.
    sim.useNormalTime = useNormalTime;
    return sim;
  }
  // The parabola the builder starts from when there is no side spin and no drag. It reads the
  // ball's position, so Shot has to come first.
  ParabolicFlight Parabola(const Sim& sim) const {
    return ParabolicFlight(ball_->position(), sim.landingPos, sim.heightOverNet, {0.0f, -sim.spinY, 0.0f},
                           Table::tabletopy);
  }
  // The height at which stage 0 crosses the net plane, by bisection on its flight.
  float HeightAtNet() const {
    const FlightSequence::FlightPlanStage& s = seq().stage(0);
    float lo = 0.0f;
    float hi = s.duration;
    // lo keeps the last time at which the ball is still on the near side and hi a time past the
    // net. Sixty halvings go beyond float precision. This needs a flight from negative to positive
    // z, as Shot gives.
    for (int i = 0; i < 60; ++i) {
      const float mid = 0.5f * (lo + hi);
      (s.flight->PositionAt(mid).z < 0.0f ? lo : hi) = mid;
    }
    return s.flight->PositionAt(lo).y - Table::tabletopy;
  }
  FlightSequence& seq() const { return ball_->flightSequence; }
  static bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

  // The ball's rally context builds its flights.
  AnalyticFlightTrajectory& analytic() const { return ball_->rally().analytic; }

  // Each Sim points at this template, so it has to outlive the builds.
  GravityBallFlight model_;
  engine::Ref<PhysicsBall> ball_;
};

TEST_F(AnalyticTest, DefaultRecordParamsHaveNoDragNaturalTimeAndFullRebound) {
  const Sim sim = Sim::DefaultRecordFlightParams(&model_, ball_.get(), {1, 2, 3}, 0.3f, 0.8f, 2.0f, 4.0f);
  EXPECT_EQ(sim.airResistance, 0.0f);
  EXPECT_TRUE(sim.useNormalTime);
  EXPECT_EQ(sim.rebound, 1.0f);
  EXPECT_EQ(sim.landingPos, (Vector3{1, 2, 3}));
  EXPECT_FLOAT_EQ(sim.spinX, 2.0f);
  EXPECT_FLOAT_EQ(sim.spinY, 4.0f);
}

TEST_F(AnalyticTest, AShotWithNormalTimeKeepsItsNaturalTimeUnderFourSeconds) {
  Sim sim = Shot({0.2f, Table::tabletopy, 1.0f}, 0.35f, 1.2f, true);
  const ParabolicFlight pf = Parabola(sim);
  const float natural = std::sqrt(pf.c() / pf.g);
  // With a natural time below the requested 1.2 s, the result can equal it only if the request was
  // set aside.
  ASSERT_LT(natural, 1.2f);
  ASSERT_TRUE(analytic().HitBall(seq(), sim));
  EXPECT_NEAR(sim.timeToLand, natural, 1e-5f);
  EXPECT_NEAR(seq().timeToLand, natural, 1e-5f);
  const Vector3 end = seq().stage(0).flight->PositionAt(natural);
  EXPECT_NEAR(end.x, 0.2f, 1e-3f);
  EXPECT_NEAR(end.z, 1.0f, 1e-3f);
  EXPECT_NEAR(end.y, Table::tabletopy, 1e-3f);

  // A lob with a natural time above 4 s is matched to the request instead.
  Sim lob = Shot({0.2f, Table::tabletopy, 1.0f}, 25.0f, 3.0f, true);
  const ParabolicFlight high = Parabola(lob);
  // The clearance of 25 m is there to push the natural time over the 4 s limit. Normal time is
  // still on, so only the limit can bring the request of 3 s back.
  ASSERT_GT(std::sqrt(high.c() / high.g), 4.0f);
  ASSERT_TRUE(analytic().HitBall(seq(), lob));
  EXPECT_FLOAT_EQ(lob.timeToLand, 3.0f);
}

TEST_F(AnalyticTest, AFastRequestAddsDownSpinAndKeepsTheClearance) {
  Sim natural = Shot({0.0f, Table::tabletopy, 1.0f}, 0.3f, 1.0f, true);
  // The reference: the same clearance at natural time, under plain gravity.
  ASSERT_TRUE(analytic().HitBall(seq(), natural));
  const float naturalAtNet = HeightAtNet();
  Sim sim = Shot({0.0f, Table::tabletopy, 1.0f}, 0.3f, 0.3f);
  const ParabolicFlight pf = Parabola(sim);
  // Makes sure 0.3 s really is faster than nature, or the builder would raise the arc instead of
  // adding spin.
  ASSERT_GT(std::sqrt(pf.c() / pf.g), 0.3f);
  ASSERT_TRUE(analytic().HitBall(seq(), sim));
  EXPECT_FLOAT_EQ(sim.timeToLand, 0.3f);
  const FlightSequence::FlightPlanStage& s = seq().stage(0);
  // The spin adds to gravity; the margin of 0.1 m/s² rules out a mere rounding difference.
  EXPECT_LT(s.flight->gravity.y, -kG - 0.1f) << "more downward acceleration";
  EXPECT_FLOAT_EQ(s.duration, 0.3f);
  EXPECT_NEAR(HeightAtNet(), naturalAtNet, 1e-3f) << "the same height over the net";
  // The ball must still arrive at z = 1 in the shorter time, so the horizontal speed has been
  // fitted to it as well.
  EXPECT_NEAR(s.flight->PositionAt(0.3f).z, 1.0f, 1e-3f);
}

TEST_F(AnalyticTest, ASlowRequestRaisesTheArcByAtMostTwentyCentimetres) {
  for (float request : {1.0f, 3.0f}) {
    Sim sim = Shot({0.0f, Table::tabletopy, 1.0f}, 0.3f, request);
    const ParabolicFlight pf = Parabola(sim);
    // Both requests must be slower than nature to reach the branch that raises the arc.
    ASSERT_LT(std::sqrt(pf.c() / pf.g), request);
    ASSERT_TRUE(analytic().HitBall(seq(), sim));
    EXPECT_FLOAT_EQ(sim.timeToLand, request) << "the spin then matches the time exactly";
    // Read now, because the reference shots below replace the stages of this one.
    const float atNet = HeightAtNet();
    const Vector3 end = seq().stage(0).flight->PositionAt(request);
    EXPECT_NEAR(end.y, Table::tabletopy, 1e-3f);
    EXPECT_NEAR(end.z, 1.0f, 1e-3f);
    // The same shot at its natural time, and asked 0.2 m higher.
    Sim base = Shot({0.0f, Table::tabletopy, 1.0f}, 0.3f, 1.0f, true);
    ASSERT_TRUE(analytic().HitBall(seq(), base));
    const float baseAtNet = HeightAtNet();
    // With normal time on, the 1 s is ignored and only the clearance of 0.5 m counts, which is 0.3
    // m plus the greatest raise allowed.
    Sim raised = Shot({0.0f, Table::tabletopy, 1.0f}, 0.5f, 1.0f, true);
    ASSERT_TRUE(analytic().HitBall(seq(), raised));
    const float raisedAtNet = HeightAtNet();
    EXPECT_GT(atNet, baseAtNet) << request;
    // The small allowance covers float error in the bisection and the fit, not a higher arc.
    EXPECT_LE(atNet, raisedAtNet + 1e-3f) << request << ": raised by at most 0.2 m";
  }
}

TEST_F(AnalyticTest, EveryBounceRisesTwentyCentimetresUnderPlainGravity) {
  // The three times give three different impacts, yet the bounce has to rise equally high after
  // each.
  for (float request : {0.35f, 0.7f, 1.5f}) {
    Sim sim = Shot({-0.3f, Table::tabletopy, 0.9f}, 0.25f, request);
    sim.rebound = 0.5f;
    ASSERT_TRUE(analytic().HitBall(seq(), sim));
    ASSERT_EQ(seq().stageCount(), 2);
    const FlightSequence::FlightPlanStage& bounce = seq().stage(1);
    // √(0.4 g) is √(2 g * 0.2), the speed that rises 0.2 m.
    EXPECT_NEAR(bounce.startParams.velocity.y, std::sqrt(0.4f * kG), 1e-4f);
    EXPECT_NEAR(std::sqrt(0.4f * kG), 1.981f, 1e-3f);
    // The shot's spin acceleration must not carry over into the bounce.
    EXPECT_EQ(bounce.flight->gravity, (Vector3{0.0f, -kG, 0.0f}));
    // Normal time is off, so stage 0 ends at the request and this is the velocity at impact.
    const Vector3 v = seq().stage(0).flight->VelocityAt(request);
    // Only half of the horizontal speed is left, by the rebound of 0.5 set above.
    EXPECT_NEAR(bounce.startParams.velocity.z, v.z * 0.5f, 1e-4f);
    EXPECT_EQ(seq().stage(0).hitObjectTag, HitObjectTag::Table);
  }
}

TEST_F(AnalyticTest, AShotOffTheTableHasOneFloorStageCutWhereItLeavesPlay) {
  // The landing point at z = 2.2 lies past the table's end at 1.37, so no bounce follows.
  Sim sim = Shot({0.0f, Table::tabletopy, 2.2f}, 0.3f, 0.8f);
  ASSERT_TRUE(analytic().HitBall(seq(), sim));
  ASSERT_EQ(seq().stageCount(), 1);
  const FlightSequence::FlightPlanStage& s = seq().stage(0);
  EXPECT_EQ(s.hitObjectTag, HitObjectTag::Floor);
  // The duration is the cut-off and not the flight time, which ends at the table's height. The
  // cast holds because the stages are made from a GravityBallFlight template.
  EXPECT_FLOAT_EQ(s.duration,
                  AnalyticFlightTrajectory::DurationTillOutOfRange(*static_cast<const GravityBallFlight*>(s.flight)));
}

TEST_F(AnalyticTest, TheCutOffIsTheFirstOfSidewaysLengthwiseAndDrop) {
  struct Case {
    Vector3 position, velocity;
    float expected;
  };
  // The 0.02 has to equal the flight's radius, which the builder takes off the table's height.
  const float drop = Table::tabletopy - 0.02f;
  const Case cases[] = {
      // Sideways 2 half widths at 1 m/s after 1.5105 s; the drop comes first.
      {{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, std::sqrt(2.0f * drop / kG)},
      // Lengthwise 1.5 half lengths (2.055 m) at 5 m/s: 0.411 s, before the drop at 0.643 s.
      {{0.0f, 1.0f, 0.0f}, {0.0f, 2.0f, 5.0f}, 1.5f * Table::halfLength / 5.0f},
      // Backwards: to -2.055 m from -1 m at 10 m/s.
      {{0.0f, 1.0f, -1.0f}, {0.0f, 2.0f, -10.0f}, (2.055f - 1.0f) / 10.0f},
      // Sideways first: from x = 1.4 to 1.5105 at 2 m/s.
      {{1.4f, 1.0f, 0.0f}, {2.0f, 3.0f, 0.1f}, (2.0f * Table::halfwidth - 1.4f) / 2.0f},
  };
  // The flights are set up by hand, without pool or sequence, since the cut-off needs only a start
  // state and an acceleration.
  for (const Case& c : cases) {
    GravityBallFlight f;
    f.gravity = {0.0f, -kG, 0.0f};
    FlightParams start;
    start.position = c.position;
    start.velocity = c.velocity;
    f.SetInitialConditions(start, nullptr);
    EXPECT_NEAR(AnalyticFlightTrajectory::DurationTillOutOfRange(f), c.expected, 1e-4f) << c.velocity.ToString();
  }
  // Without any velocity the sideways and lengthwise limits are skipped and the drop alone
  // decides.
  GravityBallFlight still;
  still.gravity = {0.0f, -kG, 0.0f};
  EXPECT_NEAR(AnalyticFlightTrajectory::DurationTillOutOfRange(still), std::sqrt(2.0f * drop / kG), 1e-4f);
}

TEST_F(AnalyticTest, CombineBounceFollowsTheHitMaterialsRule) {
  engine::PhysicMaterial ball;
  ball.bounciness = 0.8f;
  engine::PhysicMaterial table;
  table.bounciness = 0.5f;
  using R = engine::PhysicMaterialCombine;
  // From 0.8 and 0.5: the mean is 1.3 / 2 = 0.65 and the product 0.4. The four results differ, so
  // a mixed-up rule cannot pass.
  const std::pair<R, float> cases[] = {
      {R::Average, 0.65f}, {R::Multiply, 0.4f}, {R::Minimum, 0.5f}, {R::Maximum, 0.8f}};
  for (const auto& [rule, expected] : cases) {
    table.bounceCombine = rule;
    EXPECT_FLOAT_EQ(AnalyticFlightTrajectory::CombineBounce(&table, &ball), expected);
  }
  EXPECT_FLOAT_EQ(AnalyticFlightTrajectory::CombineBounce(nullptr, &ball), 0.8f);
  // The loop ended on Maximum, so the rule is set back: 2 m/s down times 0.4 gives 0.8 up.
  table.bounceCombine = R::Multiply;
  EXPECT_EQ(AnalyticFlightTrajectory::Rebound({1, -2, 3}, &table, &ball), (Vector3{1, 0.8f, 3}));
}

TEST_F(AnalyticTest, AServeKeepsAtLeastTheLeastApexAfterItsFirstBounce) {
  ball_->myMaterial()->bounciness = 0.8f;
  // hMin = 1.1 × 0.2 × 0.8² = 0.1408 m; asked for 0.05 m and a short time, the apex stays there.
  ball_->SetPosition({0.0f, Table::tabletopy + 0.2f, -1.4f});
  // At the least apex the natural time is about 0.148 + 0.339 = 0.487 s, so 0.3 s asks for more
  // downward acceleration and 0.6 s for a higher apex.
  for (float request : {0.3f, 0.6f}) {
    Sim sim = Sim::DefaultRecordFlightParams(&model_, ball_.get(), {0.2f, Table::tabletopy, 0.9f}, 0.05f, request, 0.0f,
                                             0.0f);
    ASSERT_TRUE(analytic().HitServe(seq(), sim));
    // One stage to the server's half, one over the net and one after the bounce at the landing
    // point.
    ASSERT_EQ(seq().stageCount(), 3);
    const FlightSequence::FlightPlanStage& over = seq().stage(1);
    const float a = over.flight->gravity.y;
    const float M = over.startParams.velocity.y;
    // Uses the stage's own acceleration, which for the fast serve is stronger than gravity.
    const float apex = M * M / (-2.0f * a);
    EXPECT_GE(apex, 0.1408f - 1e-4f) << request;
    if (request == 0.3f) {
      // The fast serve leaves the apex exactly at the minimum; the slow one may go higher, so only
      // the lower bound is checked for it.
      EXPECT_NEAR(apex, 0.1408f, 1e-4f);
    }
    // The first stage ends on the server's half at table height; the second at the landing point.
    const Vector3 first = seq().stage(0).flight->PositionAt(seq().stage(0).duration);
    EXPECT_LT(first.z, 0.0f);
    EXPECT_NEAR(first.y, Table::tabletopy, 1e-3f);
    const Vector3 land = over.flight->PositionAt(over.duration);
    EXPECT_NEAR(land.x, 0.2f, 1e-3f);
    EXPECT_NEAR(land.z, 0.9f, 1e-3f);
    // The time to land covers the first two stages and not the bounce after them.
    EXPECT_NEAR(sim.timeToLand, seq().stage(0).duration + over.duration, 1e-5f);
  }
}

TEST_F(AnalyticTest, AServeBallWithoutBouncinessGetsAnErrorAndAFlightWithoutBounces) {
  ball_->myMaterial()->bounciness = 0.0f;
  ball_->SetPosition({0.0f, Table::tabletopy + 0.2f, -1.4f});
  // Has to exist before the build to catch its message.
  engine::LogCapture log;
  Sim sim =
      Sim::DefaultRecordFlightParams(&model_, ball_.get(), {0.2f, Table::tabletopy, 0.9f}, 0.2f, 0.8f, 0.0f, 0.0f);
  ASSERT_TRUE(analytic().HitServe(seq(), sim));
  EXPECT_TRUE(log.Contains("has no bounciness"));
  // The landing point is on the table, so a normal shot would have two stages; this path leaves
  // out the bounce there too.
  ASSERT_EQ(seq().stageCount(), 1);
  EXPECT_TRUE(std::isfinite(sim.timeToLand));
  EXPECT_TRUE(Finite(seq().stage(0).startParams.velocity));
  EXPECT_TRUE(Finite(seq().stage(0).flight->gravity));
}

TEST_F(AnalyticTest, AWrongTemplateLeavesTheBallWithTheFlightItHad) {
  Sim good = Shot({0.0f, Table::tabletopy, 1.0f}, 0.3f, 0.6f);
  ASSERT_TRUE(analytic().HitBall(seq(), good));
  // Taken from a good build, as an empty sequence could not show that the refused calls left it
  // alone.
  const int stages = seq().stageCount();
  const float duration = seq().flightDuration();
  CatmullRomSplineBallFlight spline;
  engine::LogCapture log;
  Sim wrong = Shot({0.0f, Table::tabletopy, 1.0f}, 0.3f, 0.6f);
  // A spline flight has no constant acceleration to set, so both entry points have to refuse it
  // before they clear the stages.
  wrong.flightToSymulateWith = &spline;
  EXPECT_FALSE(analytic().HitBall(seq(), wrong));
  EXPECT_FALSE(analytic().HitServe(seq(), wrong));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ball flight is wrong type"));
  EXPECT_EQ(seq().stageCount(), stages);
  EXPECT_FLOAT_EQ(seq().flightDuration(), duration);
}

TEST_F(AnalyticTest, ARequestOfNoTimeBuildsNoNaN) {
  Sim sim = Shot({0.0f, Table::tabletopy, 1.0f}, 0.3f, 0.0f);
  // Drag is divided by the time squared, so a time of 0 with drag present is the case that would
  // give an infinity.
  sim.airResistance = 0.5f;
  // The result is not looked at: whatever stages the sequence holds afterwards, none may have a
  // start velocity or duration that is not finite.
  analytic().HitBall(seq(), sim);
  for (int i = 0; i < seq().stageCount(); ++i) {
    EXPECT_TRUE(Finite(seq().stage(i).startParams.velocity));
    EXPECT_TRUE(std::isfinite(seq().stage(i).duration));
  }
}

// Runs without the engine fixture, since the check needs only the parameters.
TEST(AnalyticPeerShotTest, APeersShotWithoutTimeOrWithAValueNotFiniteIsRefused) {
  HitBallParams good;
  good.landingPosition = {0.1f, Table::tabletopy, 1.0f};
  good.timeToLand = 0.6f;
  good.rebound = 1.0f;
  good.racketTimeScale = 1.0f;
  // The unspoilt copy must pass, or the refusals below would prove nothing.
  EXPECT_TRUE(AnalyticFlightTrajectory::AcceptsPeerShot(good));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each copy is spoilt in one field only, so each refusal has a single cause.
  HitBallParams cases[6] = {good, good, good, good, good, good};
  cases[0].timeToLand = 0.0f;
  cases[1].timeToLand = -0.2f;
  cases[2].timeToLand = nan;
  cases[3].landingPosition.z = inf;
  cases[4].spiny = nan;
  cases[5].heightAboveNet = -inf;
  for (const HitBallParams& p : cases) {
    // A new capture for each case, so the count of 1 means one warning per refusal and not a
    // running total.
    engine::LogCapture log;
    EXPECT_FALSE(AnalyticFlightTrajectory::AcceptsPeerShot(p));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  }
}

}  // namespace
