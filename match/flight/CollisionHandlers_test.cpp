#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "match/flight/CollisionHandlerFactory.h"
#include "match/flight/NetCollisionHandler.h"
#include "match/flight/TableCollisionHandler.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;
using Params = CollisionHandlerBase::CollisionBallParams;
using flight_testing::ScopedAuthoredFlightConstants;
using flight_testing::ScopedFlightConstants;

constexpr float kMass = 0.0027f;
constexpr float kRadius = 0.02f;
constexpr float kTwoPi = 2.0f * 3.1415927f;

Params Ball(Vector3 velocity, Vector3 spinRadians = {}, Vector3 position = {}) {
  Params p;
  p.velocity = velocity;
  p.angularVelocity = spinRadians;
  p.position = position;
  return p;
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Worked by hand with the default constants (e 0.7, μ 0.17, h 0.02), m 0.0027 kg, r 0.02 m:
// J = 1.7·m·|v.y|, friction −μ·J/m along the slide, spin term −h·r/m·u, I = 2/3·m·r².
TEST(TableCollisionHandlerTest, BouncesMatchTheHandWorkedFigures) {
  ScopedFlightConstants constants;
  struct Case {
    const char* name;
    Vector3 v, w;
    Vector3 expectedV, expectedW;
  };
  const Case cases[] = {
      // Straight down, no spin: restitution only, v.y = −0.7·(−4).
      {"vertical", {0, -4, 0}, {0, 0, 0}, {0, 2.8f, 0}, {0, 0, 0}},
      // Straight down with 100 rad/s about x: the surface slides at u = (0, 0, −2) m/s. Sliding
      // friction (0.17·6.8 = 1.156) would reverse the slide, so it stops at rolling: 0.4·2 = 0.8
      // m/s along +z and 0.02·0.8·0.0027 / 7.2e-7 = 60 rad/s off the spin; the spin term adds
      // 0.148148·2 = 0.296296.
      {"vertical with spin", {0, -4, 0}, {100, 0, 0}, {0, 2.8f, 1.0962963f}, {40.0f, 0, 0}},
      // Oblique, no spin: slide along (1, 0, 5)/√26, friction 0.17·5.1 = 0.867 against it; the
      // spin gained is 0.02·0.17·0.01377 / 7.2e-7 = 65.025 rad/s along (T.z, 0, T.x).
      {"oblique", {1, -3, 5}, {0, 0, 0}, {0.8299673f, 2.1f, 4.1498366f}, {63.762258f, 0, 12.752452f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Params out =
        TableCollisionHandler().MotionParamsAfterCollision(Ball(c.v, c.w, {0.1f, 0.78f, 0.5f}), kMass, kRadius);
    ExpectNear(out.velocity, c.expectedV, 2e-5f);
    ExpectNear(out.angularVelocity, c.expectedW, 2e-3f);
    ExpectNear(out.position, {0.1f, 0.78f, 0.5f}, 0.0f);
    ExpectNear(out.optionalNormal, Vector3::zero(), 0.0f);
  }
}

TEST(TableCollisionHandlerTest, NoSlidingMeansNoFriction) {
  ScopedFlightConstants constants;
  const TableCollisionHandler table;
  // Rolling: the ball's forward speed cancels the surface speed of its spin, 2 m/s = 100·0.02.
  const Params rolling = Ball({0, -4, 2}, {100, 0, 0});
  EXPECT_EQ(table.GetTangentToCollisionSurface(rolling, kRadius), Vector3::zero());
  EXPECT_EQ(table.GetVelocityFromFriction(rolling, kMass, kRadius), Vector3::zero());
  const Params out = table.VelocityAfterCollisionWithFriction(rolling, kMass, kRadius);
  ExpectNear(out.angularVelocity, {100, 0, 0}, 1e-4f);
  ExpectNear(out.velocity, {0, 2.8f, 2.0f + 0.2962963f}, 2e-5f);  // restitution and spin term only
  // The frictionless bounce keeps spin and slide.
  const Params plain = table.VelocityAfterCollisionFrictionless(Ball({1, -3, 5}, {7, 8, 9}), kMass, kRadius);
  ExpectNear(plain.velocity, {1, 2.1f, 5}, 1e-5f);
  ExpectNear(plain.angularVelocity, {7, 8, 9}, 0.0f);
}

// The contact point's sliding velocity on the table top.
Vector3 Slide(const Params& p) {
  Vector3 slide = p.velocity + TableCollisionHandler::GetRadialVelocity(p.angularVelocity, kRadius);
  slide.y = 0.0f;
  return slide;
}

// Friction slides the contact point along −T with the full μ·|J| while that leaves it sliding the
// same way; otherwise it stops at rolling: with I = 2/3·m·r² an impulse F takes 2.5·F/m off the
// slide, so rolling takes F = 0.4·m·|slide|. Default constants (e 0.7, μ 0.17), spin term off.
TEST(TableCollisionHandlerTest, FrictionSlidesOrStopsAtRolling) {
  ScopedFlightConstants constants([](BallFlightConstants& c) { c.hysteresisFactor = 0.0f; });
  const TableCollisionHandler table;
  struct Case {
    const char* name;
    Vector3 v, w;
    bool rolls;
    Vector3 expectedV, expectedW;
  };
  const Case cases[] = {
      // Steep, no spin: μ·|J|/m = 0.17·8.5 = 1.445 would send the ball backwards; rolling keeps 3/5
      // of the 1 m/s and spins it up by 0.02·0.4·0.0027 / 7.2e-7 = 30 rad/s.
      {"steep, no spin", {0, -5, 1}, {}, true, {0, 3.5f, 0.6f}, {30, 0, 0}},
      // Straight down with spin about x and z: the surface slides at (−1, 0, −2) m/s, rolling takes
      // 0.4 of it off the slide of the ball and 75·0.4 rad/s per m/s off the spin.
      {"vertical, spin", {0, -4, 0}, {100, 0, 50}, true, {0.4f, 2.8f, 0.8f}, {40, 0, 20}},
      // Topspin near rolling: a slide of 0.2 m/s left; 0.08 m/s goes to the spin (6 rad/s).
      {"near rolling", {0, -3, 5}, {240, 0, 0}, true, {0, 2.1f, 4.92f}, {246, 0, 0}},
      // Shallow, no spin: friction 0.867 is less than 0.4·5.099 = 2.04.
      {"oblique", {1, -3, 5}, {}, false, {0.8299673f, 2.1f, 4.1498366f}, {63.762258f, 0, 12.752452f}},
      // Fast and flat against backspin: slide 10 + 4 m/s, friction 0.17·3.4 = 0.578.
      {"flat, backspin", {0, -2, 10}, {-200, 0, 0}, false, {0, 1.4f, 9.422f}, {-156.65f, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Params in = Ball(c.v, c.w);
    const Params out = table.VelocityAfterCollisionWithFriction(in, kMass, kRadius);
    ExpectNear(out.velocity, c.expectedV, 2e-5f);
    ExpectNear(out.angularVelocity, c.expectedW, 2e-3f);
    const float mu = 0.17f * table.GetImpulseForCollision(in, kMass);
    EXPECT_NEAR(table.GetFrictionImpulse(in, kMass, kRadius), c.rolls ? 0.4f * kMass * Slide(in).magnitude() : mu,
                1e-8f);
    // The slide never turns round; rolling leaves none.
    EXPECT_GE(Vector3::Dot(Slide(out), Slide(in)), 0.0f);
    if (c.rolls) {
      EXPECT_NEAR(Slide(out).magnitude(), 0.0f, 1e-4f);
    }
  }
}

// Over a grid of impacts the bounce with the shipped constants never returns much more kinetic
// energy (flight and spin) than the ball brought: restitution and friction only take energy, the
// spin term gives a little.
TEST(TableCollisionHandlerTest, AuthoredBounceGainsAtMostAFewPercentOfEnergy) {
  ScopedAuthoredFlightConstants authored;
  ASSERT_NE(authored.constants(), nullptr);
  const TableCollisionHandler table;
  const float inertia = TableCollisionHandler::GetMomentOfInertia(kMass, kRadius);
  float worst = 0.0f;
  std::string worstCase = "none";
  for (float speed : {1.0f, 3.0f, 6.0f, 10.0f, 15.0f, 25.0f}) {
    for (float degrees : {5.0f, 15.0f, 30.0f, 45.0f, 60.0f, 80.0f, 90.0f}) {
      const float a = degrees * 3.1415927f / 180.0f;
      for (float revs : {-160.0f, -80.0f, -30.0f, -5.0f, 0.0f, 5.0f, 30.0f, 80.0f, 160.0f}) {
        for (Vector3 axis : {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0.6f, 0.0f, 0.8f), Vector3(0, 1, 0)}) {
          const Params in = Ball({0, -speed * std::sin(a), speed * std::cos(a)}, axis * (revs * kTwoPi));
          const Params out = table.MotionParamsAfterCollision(in, kMass, kRadius);
          const float before = TableCollisionHandler::GetTotalEnergy(in, kMass, inertia);
          const float gain = TableCollisionHandler::GetTotalEnergy(out, kMass, inertia) / before - 1.0f;
          if (gain > worst) {
            worst = gain;
            worstCase = std::to_string(speed) + " m/s at " + std::to_string(degrees) + " deg, " + std::to_string(revs) +
                        " rev/s";
          }
        }
      }
    }
  }
  EXPECT_LT(worst, 0.03f) << worstCase;
}

TEST(TableCollisionHandlerTest, DiagnosticEnergies) {
  Params p = Ball({3, 0, 4}, {0, 10, 0});
  EXPECT_FLOAT_EQ(TableCollisionHandler::GetLinearKineticEnergy(p.velocity, 2.0f), 25.0f);
  EXPECT_FLOAT_EQ(TableCollisionHandler::LinearKineticEnergyChange({3, 0, 4}, {0, 0, 1}, 2.0f), -24.0f);
  EXPECT_FLOAT_EQ(TableCollisionHandler::GetTotalEnergy(p, 2.0f, 0.5f), 50.0f);
  EXPECT_FLOAT_EQ(TableCollisionHandler::GetMomentOfInertia(kMass, kRadius), 7.2e-7f);
  ScopedFlightConstants constants;
  EXPECT_FLOAT_EQ(TableCollisionHandler().GetHysteresisOffset(kRadius), 0.0004f);
}

// Worked by hand: net top 0.904365, r 0.02, e_net 0.3, elasticity 10, 30° at most, 2 radii.
TEST(NetCollisionHandlerTest, FaceAndTopEdgeContacts) {
  ScopedFlightConstants constants;
  const NetCollisionHandler net;
  struct Case {
    const char* name;
    Vector3 position, velocity;
    float contactTime;
    float bendDegrees;
    Vector3 normal, velocityAfter;
  };
  const Case cases[] = {
      // Well below the top: back 0.02/5 s to the touch, no bend, straight back at −0.3·5.
      {"face", {0, 0.85f, 0}, {0, 0, 5}, 0.004f, 0.0f, {0, 0, -1}, {0, 0, -1.5f}},
      // Centre above the top when the surface reaches the plane: touches the top edge at the
      // smaller root of 26t² − 0.03127t − 0.000155547 = 0, bends the net the full 30°.
      {"top edge",
       {0, 0.92f, 0},
       {0, -1, 5},
       0.0019174205f,
       30.0f,
       {0, 0.99971967f, 0.0236768f},
       {0, 0.1454152f, 5.0271274f}},
      // The same a little lower and slower: 10 · 2 m/s = 20° of bend.
      {"top edge, slower",
       {0, 0.91f, 0},
       {0, -0.5f, 2},
       0.0086690356f,
       20.0f,
       {0, 0.7649126f, -0.6441341f},
       {0, 1.1613456f, 0.6009783f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Params in = Ball(c.velocity, {10, 20, 30}, c.position);
    EXPECT_NEAR(net.GetTimeToCollision(in, kRadius), c.contactTime, 1e-6f);
    const float yc = c.position.y - c.contactTime * c.velocity.y;
    const float ih = std::fmin(Table::tabletopy + Table::netHeight, yc);
    EXPECT_NEAR(net.GetNetRotation(ih, kRadius, c.velocity.z), c.bendDegrees, 1e-3f);
    const Params out = net.MotionParamsAfterCollision(in, kMass, kRadius);
    ExpectNear(out.optionalNormal, c.normal, 1e-4f);
    ExpectNear(out.velocity, c.velocityAfter, 1e-4f);
    ExpectNear(out.angularVelocity, {3, 6, 9}, 1e-5f);
    ExpectNear(out.position, c.position, 0.0f);
  }
}

TEST(NetCollisionHandlerTest, BendFadesWithDepthAndKeepsItsSign) {
  ScopedFlightConstants constants;
  const NetCollisionHandler net;
  const float top = Table::tabletopy + Table::netHeight;
  EXPECT_NEAR(net.GetNetRotation(top, kRadius, 2.0f), 20.0f, 1e-4f);
  EXPECT_NEAR(net.GetNetRotation(top - 0.02f, kRadius, 2.0f), 10.0f, 1e-4f);  // one radius down: half
  EXPECT_NEAR(net.GetNetRotation(top - 0.04f, kRadius, 2.0f), 0.0f, 1e-4f);
  EXPECT_NEAR(net.GetNetRotation(top - 0.5f, kRadius, 2.0f), 0.0f, 1e-4f);
  EXPECT_NEAR(net.GetNetRotation(top, kRadius, -9.0f), -30.0f, 1e-4f);
  const NetCollisionHandler::QuadraticRoots roots =
      net.GetTimeToRadius(Ball({0, -1, 5}, {}, {0, 0.92f, 0}), kRadius, top);
  EXPECT_NEAR(roots.rootSmall, 0.0019174205f, 1e-6f);
  EXPECT_NEAR(roots.rootLarge, 0.0031201134f, 1e-6f);
  EXPECT_NEAR(NetCollisionHandler::GetTimeAtZPosition(Ball({0, 0, -4}), 2.0f), 0.5f, 1e-6f);
}

TEST(CollisionHandlerFactoryTest, ConvertsSpinToRadiansWithZNegatedAndBack) {
  ScopedFlightConstants constants;
  const TableCollisionHandler table;
  const NetCollisionHandler netHandler;
  FlightParams before;
  before.position = {0.2f, 0.781915f, 0.6f};
  before.velocity = {1, -3, 5};
  const FlightParams after = CollisionHandlerFactory::GetBallFlightParamsAfterBounce(table, before, kMass, kRadius);
  ExpectNear(after.velocity, {0.8299673f, 2.1f, 4.1498366f}, 2e-5f);
  // 63.762 rad/s about x and 12.752 about the negated z, in revolutions per second.
  ExpectNear(after.angularVelocity, {63.762258f / kTwoPi, 0, -12.752452f / kTwoPi}, 1e-3f);
  ExpectNear(after.position, before.position, 0.0f);
  // Spin in: 1 rev/s about z enters as −2π rad/s, so the contact point slides at +2π·r = 0.1257 m/s
  // along x; friction (stopping at rolling, 0.4·0.1257) and the spin term (0.148148·0.1257) both
  // push the ball to −x.
  FlightParams spinning = before;
  spinning.velocity = {0, -3, 0};
  spinning.angularVelocity = {0, 0, 1};
  const FlightParams out = CollisionHandlerFactory::GetBallFlightParamsAfterBounce(table, spinning, kMass, kRadius);
  EXPECT_NEAR(out.velocity.x, -0.0502655f - 0.0186168f, 1e-5f);
  // The net bounce hands its normal on.
  FlightParams atNet;
  atNet.position = {0, 0.85f, 0};
  atNet.velocity = {0, 0, 5};
  const FlightParams net = CollisionHandlerFactory::GetBallFlightParamsAfterBounce(netHandler, atNet, kMass, kRadius);
  ExpectNear(net.optionalNormal, {0, 0, -1}, 1e-6f);
  ExpectNear(net.velocity, {0, 0, -1.5f}, 1e-5f);
}

}  // namespace
