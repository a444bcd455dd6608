#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "match/flight/BallFlightAnalytic.h"
#include "match/flight/CatmullRomSplineBallFlight.h"
#include "match/flight/FlightPool.h"
#include "match/flight/GravityBallFlight.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/ParabolicFlight.h"
#include "match/flight/testing/FlightTestSupport.h"

namespace {

using engine::Vector3;
using flight_testing::ScopedFlightConstants;

FlightParams State(Vector3 position, Vector3 velocity, Vector3 spin = {}) {
  FlightParams p;
  p.position = position;
  p.velocity = velocity;
  p.angularVelocity = spin;
  return p;
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(FlightParamsTest, LerpClampsAndLeavesTheNormalZero) {
  FlightParams a = State({0, 0, 0}, {1, 1, 1}, {2, 0, 0});
  FlightParams b = State({4, 2, -2}, {3, 3, 3}, {0, 0, 6});
  a.optionalNormal = {0, 1, 0};
  b.optionalNormal = {0, 1, 0};
  const FlightParams beyond = FlightParams::Lerp(a, b, 2.0f);
  ExpectNear(beyond.position, b.position, 0.0f);
  ExpectNear(beyond.velocity, b.velocity, 0.0f);
  ExpectNear(beyond.angularVelocity, b.angularVelocity, 0.0f);
  ExpectNear(beyond.optionalNormal, Vector3::zero(), 0.0f);
  ExpectNear(FlightParams::Lerp(a, b, -1.0f).position, a.position, 0.0f);
  ExpectNear(FlightParams::Lerp(a, b, 0.25f).position, {1.0f, 0.5f, -0.5f}, 1e-6f);
  // Catmull-Rom from b to c with the end point doubled: ½(4·1.125 + 8·1.125 − 8·0.125) = 6.25 in x.
  const FlightParams c = State({8, 4, -4}, {5, 5, 5});
  const FlightParams mid = FlightParams::CatmullRomLerp(a, b, c, c, 0.5f);
  ExpectNear(mid.position, {6.25f, 3.125f, -3.125f}, 1e-5f);
  ExpectNear(mid.optionalNormal, Vector3::zero(), 0.0f);
}

TEST(BallFlightTest, ApexTimeOfAClosedFormFlight) {
  GravityBallFlight flight;
  flight.gravity = {0.0f, -9.81f, 0.0f};
  flight.SetInitialConditions(State({0, 1, 0}, {0, 4.905f, 0}), nullptr);
  EXPECT_FLOAT_EQ(flight.apexTime(), 0.5f);
  flight.gravity = Vector3::zero();
  EXPECT_EQ(flight.apexTime(), 0.0f);
}

TEST(BallFlightTest, PlaneCrossingSearchFindsTheLatestCrossing) {
  GravityBallFlight flight;
  flight.gravity = {0.0f, -10.0f, 0.0f};
  // Up from 0.5 m at 5 m/s: at 1 m on the way up (t = (5 ∓ √15) / 10).
  flight.SetInitialConditions(State({0, 0.5f, 0}, {0, 5, 0}), nullptr);
  EXPECT_NEAR(flight.GetMaxTimeWhenCrossesPlane(1.0f, 2.0f, 0.01f), 0.8873f, 0.002f);
  // Only the rising crossing lies before 0.5 s.
  EXPECT_NEAR(flight.GetMaxTimeWhenCrossesPlane(1.0f, 0.5f, 0.01f), 0.1127f, 0.002f);
  EXPECT_EQ(flight.GetMaxTimeWhenCrossesPlane(5.0f, 2.0f, 0.01f), -1.0f);
  // No sample is taken when the step is not shorter than the duration.
  EXPECT_EQ(flight.GetMaxTimeWhenCrossesPlane(1.0f, 0.5f, 0.5f), -1.0f);
  EXPECT_EQ(flight.GetMaxTimeWhenCrossesPlane(1.0f, 0.5f, 0.0f), -1.0f);
}

TEST(BallFlightTest, BaseFlightAnswersZero) {
  BallFlight flight;
  EXPECT_EQ(flight.PositionAt(1.0f), Vector3::zero());
  EXPECT_EQ(flight.GetTimeToRollBackToHeight(1.0f), 0.0f);
  EXPECT_EQ(flight.GetParamsAtHeight(1.0f).position, Vector3::zero());
  EXPECT_FLOAT_EQ(flight.mass, 0.0027f);
  EXPECT_FLOAT_EQ(flight.radius, 0.02f);
}

TEST(GravityBallFlightTest, ClosedFormStateAndHeightTimes) {
  GravityBallFlight flight;
  flight.gravity = {1.0f, -10.0f, 0.0f};
  flight.SetInitialConditions(State({0, 1, 0}, {2, 5, 3}, {1, 2, 3}), nullptr);
  flight.Reset();
  flight.Update(0.5f);
  ExpectNear(flight.Position(), {1.125f, 2.25f, 1.5f}, 1e-5f);
  ExpectNear(flight.Velocity(), {2.5f, 0.0f, 3.0f}, 1e-5f);
  ExpectNear(flight.AngularVelocityAt(7.0f), {1, 2, 3}, 0.0f);
  // 1 + 5t - 5t² = 0: the later root.
  EXPECT_NEAR(flight.timeToReachHeight(0.0f), (5.0f + std::sqrt(45.0f)) / 10.0f, 1e-5f);
  EXPECT_EQ(flight.timeToReachHeight(3.0f), -1.0f);  // the apex is at 2.25 m
}

TEST(MagnusFlightTest, WithoutAirItFollowsTheParabolaAtEveryStep) {
  ScopedFlightConstants air(flight_testing::Vacuum);
  const Vector3 p0{0.1f, 1.0f, -1.2f};
  const Vector3 v0{0.5f, 2.0f, 6.0f};
  const Vector3 g = engine::Physics::gravity;
  for (float dt : {0.1f, 0.01f, 0.037f}) {
    MagnusForceAndAirResistanceSquaredBallFlight flight;
    flight.SetInitialConditions(State(p0, v0, {30, 5, -10}), nullptr);
    flight.Reset();
    for (int i = 1; i <= 40; ++i) {
      flight.Update(dt);
      const float t = dt * static_cast<float>(i);
      ExpectNear(flight.Position(), p0 + v0 * t + g * (0.5f * t * t), 2e-4f);
      ExpectNear(flight.Velocity(), v0 + g * t, 2e-4f);
    }
    ExpectNear(flight.AngularVelocity(), {30, 5, -10}, 0.0f);
    // The ...At forms are not answered by a stepped flight.
    EXPECT_EQ(flight.PositionAt(0.1f), Vector3::zero());
  }
}

TEST(MagnusFlightTest, LiftIsTheSpinSurfaceVelocityCrossTheVelocity) {
  ScopedFlightConstants air;
  MagnusForceAndAirResistanceSquaredBallFlight flight;
  const float lift = MagnusForceAndAirResistanceSquaredBallFlight::PhysicsHelperFunctions::BallLift(0.02f);
  EXPECT_NEAR(lift, 3.1415927f * 0.0004f * 0.3f * 0.5f * 1.2f, 1e-9f);
  struct Case {
    Vector3 spin;
    Vector3 velocity;
    Vector3 expected;  // (2π·r·w) × v, before the lift factor
  };
  const float s = 2.0f * 3.1415927f * 0.02f;
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 10}, {0, 0, 0}},
      {{10, 0, 0}, {0, 0, 10}, {0, -s * 100.0f, 0}},  // spin about +x, flying +z: pushed down
      {{-10, 0, 0}, {0, 0, 10}, {0, s * 100.0f, 0}},
      {{0, 10, 0}, {0, 0, 10}, {s * 100.0f, 0, 0}},  // about +y: pushed towards +x
  };
  for (const auto& c : cases) {
    flight.SetInitialConditions(State({}, c.velocity, c.spin), nullptr);
    flight.Reset();
    ExpectNear(flight.LiftForce(c.velocity), c.expected * lift, 1e-7f);
  }
  // Drag opposes the motion with the square of the speed.
  const float drag = MagnusForceAndAirResistanceSquaredBallFlight::PhysicsHelperFunctions::BallDrag(0.02f);
  ExpectNear(flight.AirDragForce({0, 0, -10}), {0, 0, drag * 100.0f}, 1e-7f);
}

TEST(MagnusFlightTest, ResetRestartsFromTheInitialConditions) {
  ScopedFlightConstants air;
  MagnusForceAndAirResistanceSquaredBallFlight flight;
  flight.SetInitialConditions(State({0, 1, 0}, {0, 0, 10}, {20, 0, 0}), nullptr);
  flight.Reset();
  for (int i = 0; i < 5; ++i) flight.Update(0.01f);
  const Vector3 after = flight.Position();
  flight.Reset();
  EXPECT_EQ(flight.flightTime, 0.0f);
  EXPECT_EQ(flight.Position(), Vector3(0, 1, 0));
  EXPECT_EQ(flight.lastTotalForce, Vector3::zero());
  for (int i = 0; i < 5; ++i) flight.Update(0.01f);
  EXPECT_EQ(flight.Position(), after);
}

TEST(MagnusFlightTest, RollBackPlacesTheCrossingOnTheLastStepsParabola) {
  ScopedFlightConstants air(flight_testing::Vacuum);
  MagnusForceAndAirResistanceSquaredBallFlight flight;
  // Without air the last step's acceleration is gravity, so the roll-back is exact.
  const Vector3 p0{0, 1.2f, -1.0f};
  const Vector3 v0{0.3f, 1.0f, 5.0f};
  flight.SetInitialConditions(State(p0, v0, {1, 2, 3}), nullptr);
  flight.Reset();
  // No step yet: nothing to roll back along.
  EXPECT_EQ(flight.GetParamsAtHeight(0.8f).position, Vector3::zero());
  flight.RollBackToHeight(0.8f);
  EXPECT_EQ(flight.Position(), p0);
  const float height = 0.8f;
  while (flight.Position().y > height) flight.Update(0.1f);
  const float g = engine::Physics::gravity.y;
  // 1.2 + t - 4.905 t² = 0.8: the falling root.
  const float tCross = (1.0f + std::sqrt(1.0f + 4.0f * 0.5f * -g * 0.4f)) / (-g);
  const FlightParams at = flight.GetParamsAtHeight(height);
  const float timeBefore = flight.flightTime;
  EXPECT_NEAR(timeBefore - flight.GetTimeToRollBackToHeight(height), tCross, 1e-4f);
  EXPECT_FLOAT_EQ(at.position.y, height);
  ExpectNear(at.position, {p0.x + v0.x * tCross, height, p0.z + v0.z * tCross}, 1e-4f);
  ExpectNear(at.velocity, {v0.x, v0.y + g * tCross, v0.z}, 1e-4f);
  ExpectNear(at.angularVelocity, {1, 2, 3}, 0.0f);
  // Asking does not move the flight; rolling back does, by the same amount.
  EXPECT_EQ(flight.flightTime, timeBefore);
  flight.RollBackToHeight(height);
  ExpectNear(flight.Position(), at.position, 1e-6f);
  ExpectNear(flight.Velocity(), at.velocity, 1e-6f);
  EXPECT_NEAR(flight.flightTime, tCross, 1e-4f);
}

TEST(CatmullRomSplineBallFlightTest, PlaysBackItsPointsAndHoldsTheEnds) {
  CatmullRomSplineBallFlight flight;
  EXPECT_EQ(flight.Position(), Vector3::zero());
  for (int i = 0; i < 4; ++i) {
    const float t = 0.1f * static_cast<float>(i);
    flight.AddControlPoint(State({t, 1.0f, 2.0f * t}, {1, 0, 2}, {5, 0, 0}), t);
  }
  flight.SetIsDeltaTimeBetweenControllPointsConstant(true);
  flight.Reset();
  flight.Update(0.2f);
  ExpectNear(flight.Position(), {0.2f, 1.0f, 0.4f}, 1e-5f);
  ExpectNear(flight.PositionAt(0.15f), {0.15f, 1.0f, 0.3f}, 1e-5f);
  ExpectNear(flight.PositionAt(-1.0f), {0, 1, 0}, 1e-6f);
  ExpectNear(flight.PositionAt(9.0f), {0.3f, 1.0f, 0.6f}, 1e-5f);
  ExpectNear(flight.VelocityAt(0.05f), {1, 0, 2}, 1e-5f);
  ExpectNear(flight.AngularVelocity(), {5, 0, 0}, 1e-5f);
  // A start state alone plays as a standing state.
  CatmullRomSplineBallFlight single;
  single.AddControlPoint(State({1, 2, 3}, {}), 0.0f);
  single.SetIsDeltaTimeBetweenControllPointsConstant(true);
  ExpectNear(single.PositionAt(0.5f), {1, 2, 3}, 0.0f);
}

TEST(CatmullRomSplineBallFlightTest, ReturnToPoolClearsWithOrWithoutAPool) {
  CatmullRomSplineBallFlight direct;
  direct.AddControlPoint(State({1, 1, 1}, {}), 0.0f);
  direct.ReturnToPool();
  EXPECT_EQ(direct.positionSpline.pointsCount(), 0);
  EXPECT_EQ(direct.pool, nullptr);

  FlightPool pool;
  auto* pooled = pool.GetFlightFromPool<CatmullRomSplineBallFlight>();
  for (int i = 0; i < 10; ++i) pooled->AddControlPoint(State({}, {}), static_cast<float>(i));
  pooled->ReturnToPool();
  EXPECT_EQ(pooled->angularVelocitySpline.pointsCount(), 0);
  EXPECT_GE(pooled->positionSpline.points.size(), 10u);
  EXPECT_EQ(pool.IdleCount(typeid(CatmullRomSplineBallFlight)), 1);
}

TEST(BallFlightAnalyticTest, SpinAboutXScalesGravity) {
  ScopedFlightConstants air;
  struct Case {
    float spinX;
    float gravityFactor;
  };
  const Case cases[] = {{-300.0f, 0.1f}, {300.0f, 1.9f}, {0.0f, 1.0f}, {100.0f, 1.45f}, {-100.0f, 0.55f}};
  for (const auto& c : cases) {
    BallFlightAnalytic flight;
    flight.SetInitialConditions(State({0, 1, 0}, {0, 0, 4}, {c.spinX, 0, 0}), nullptr);
    flight.Reset();
    flight.Update(1.0f);
    const Vector3 expected{0.0f, 1.0f + 0.5f * -9.81f * c.gravityFactor, 4.0f};
    ExpectNear(flight.Position(), expected, 1e-4f);
    EXPECT_EQ(flight.Velocity(), Vector3::zero());
  }
}

TEST(ParabolicFlightTest, NetClearanceNeverBelowTheStraightLine) {
  ScopedFlightConstants air;
  // Along z from 1.0 m above the surface at z = -1 to the surface at z = +1: halfway at the net.
  const ParabolicFlight low({0, 1.76f, -1.0f}, {0, 0, 1.0f}, 0.1f, {}, 0.76f);
  EXPECT_NEAR(low.k, 0.5f, 1e-6f);
  EXPECT_NEAR(low.h0, 1.0f, 1e-6f);
  EXPECT_NEAR(low.minhn, 0.5f, 1e-6f);
  EXPECT_NEAR(low.hn(), 0.5f, 1e-6f);
  ParabolicFlight high({0, 1.76f, -1.0f}, {0, 0, 1.0f}, 0.7f, {}, 0.76f);
  EXPECT_NEAR(high.hn(), 0.7f, 1e-6f);
  high.set_hn(0.0f);
  EXPECT_NEAR(high.hn(), 0.5f, 1e-6f);
}

TEST(ParabolicFlightTest, LaunchVelocityMatchesTheTimeAndPassesTheNetHeight) {
  ScopedFlightConstants air;
  ParabolicFlight flight({0.2f, 1.06f, -1.2f}, {-0.3f, 0.0f, 0.9f}, 0.5f, {0.4f, 0.0f, 0.0f}, 0.76f);
  const float T = flight.naturalTimeToLand();
  ASSERT_GT(T, 0.0f);
  const Vector3 v = flight.initialVelocityWithTime(T);
  const Vector3 a{flight.spin().x, flight.g, flight.spin().z};
  auto at = [&](float t) { return Vector3(0.2f, 0.3f, -1.2f) + v * t + a * (0.5f * t * t); };
  ExpectNear(at(T), {-0.3f, 0.0f, 0.9f}, 1e-4f);  // heights above the surface
  EXPECT_NEAR(at(flight.k * T).y, flight.hn(), 1e-4f);
  // Matching a longer time by spin changes g so that the same three heights take that long.
  flight.SetSpinYToMatchTime(1.5f * T);
  EXPECT_NEAR(flight.naturalTimeToLand(), 1.5f * T, 1e-4f);
  EXPECT_NEAR(flight.g, flight.spin().y + engine::Physics::gravity.y, 1e-6f);
  EXPECT_NEAR(flight.hnToMatchTime(flight.naturalTimeToLand()), flight.hn(), 1e-4f);
}

TEST(ParabolicFlightTest, SimpleCaseLaunch) {
  ScopedFlightConstants air;
  const float g = -9.81f;
  // Up to an apex 0.5 m above the start, down to 0.76 m after rising from 0.9 m.
  const Vector3 up = ParabolicFlight::initialVelocityForSimpleCase({0, 0.9f, -1.3f}, {0, 0.76f, -0.5f}, 1.4f);
  EXPECT_NEAR(up.y, std::sqrt(2.0f * 9.81f * 0.5f), 1e-4f);
  const float T = (up.y + std::sqrt(up.y * up.y - 2.0f * g * (0.9f - 0.76f))) / -g;
  EXPECT_NEAR(up.z, 0.8f / T, 1e-4f);
  // An apex below the start gives the same formula pointing down.
  const Vector3 down = ParabolicFlight::initialVelocityForSimpleCase({0, 1.4f, 0}, {0, 0.76f, 1.0f}, 0.9f);
  EXPECT_NEAR(down.y, -std::sqrt(2.0f * 9.81f * 0.5f), 1e-4f);
  // A landing above the apex is never reached.
  EXPECT_EQ(ParabolicFlight::initialVelocityForSimpleCase({0, 0.9f, 0}, {0, 2.0f, 1.0f}, 1.0f), Vector3::zero());
}

}  // namespace
