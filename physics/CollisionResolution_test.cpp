#include "physics/CollisionResolution.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "physics/CollisionDetection.h"
#include "physics/PhysicsWorld.h"
#include "physics/Shape.h"

namespace {

using engine::Vector3;
using namespace ZbPhysics;
using BodyType = PhysicsBody::PhysicsBodyType;

std::shared_ptr<PhysicsBody> Ball(Vector3 position, Vector3 velocity, float radius = 0.03f, float mass = 1.0f,
                                  float restitution = 1.0f, BodyType type = BodyType::DynamicBody) {
  auto body = std::make_shared<PhysicsBody>();
  body->type = type;
  auto sphere = std::make_shared<SphereShape>();
  sphere->radius = radius;
  sphere->mass = mass;
  body->shape = sphere;
  body->currentTransform.position = position;
  body->myMotion.velocity = velocity;
  body->physicsDefinitions->restitutionCoefficient = restitution;
  return body;
}

std::shared_ptr<PhysicsBody> Cushion(Vector3 a, Vector3 b, float restitution) {
  auto body = std::make_shared<PhysicsBody>();
  body->shape = std::make_shared<LineShape>(a, b);
  body->physicsDefinitions->restitutionCoefficient = restitution;
  body->physicsDefinitions->coefficientOfRestitutionPriority = 1.0f;
  return body;
}

// The collision of two touching bodies as detection leaves it: poses of impact, the contact on
// body1's surface towards body2.
Collision Touching(PhysicsBody& a, PhysicsBody& b) {
  Collision c = Collision::indentity();
  c.body1.body = &a;
  c.body2.body = &b;
  c.body1.transformAtCollision = a.currentTransform;
  c.body2.transformAtCollision = b.currentTransform;
  const float r = a.shape->GetDistanceToSurface(Vector3::down());
  c.collisionPoint =
      a.currentTransform.position + (b.currentTransform.position - a.currentTransform.position).normalized() * r;
  c.SetMotionsBeforeCollisions();
  return c;
}

float Momentum(const Collision& c, int axis) {
  const Vector3 p =
      c.body1.motionResolution.velocity * c.body1.mass() + c.body2.motionResolution.velocity * c.body2.mass();
  return axis == 0 ? p.x : p.z;
}

TEST(CollisionResolutionTest, NormalImpulsesOfKnownOutcome) {
  struct Case {
    const char* what;
    float m1, m2, e;
    Vector3 v1, v2;
    Vector3 offset;  // body2's centre from body1's
  };
  const Case cases[] = {
      {"equal balls head-on, elastic", 1, 1, 1, {1, 0, 0}, {-1, 0, 0}, {0.06f, 0, 0}},
      {"equal balls head-on, inelastic", 1, 1, 0, {1, 0, 0}, {-1, 0, 0}, {0.06f, 0, 0}},
      {"unequal masses at an angle, elastic", 1, 3, 1, {2, 0, 0.5f}, {-0.5f, 0, 0.2f}, {0.05f, 0, 0.0332f}},
      {"unequal masses at an angle, e 0.4", 0.17f, 0.2f, 0.4f, {1.5f, 0, -0.3f}, {0, 0, 0}, {0.04f, 0, -0.0449f}},
      {"one ball at rest, e 0.93", 0.17f, 0.17f, 0.93f, {2, 0, 0}, {0, 0, 0}, {0.0572f, 0, 0}},
  };
  for (const Case& c : cases) {
    auto a = Ball({0, 0, 0}, c.v1, 0.03f, c.m1, c.e);
    auto b = Ball(c.offset, c.v2, 0.03f, c.m2, c.e);
    Collision col = Touching(*a, *b);
    CollisionResolution::ResolveCollision3(col);
    const Vector3 n = c.offset.normalized();
    const float before = Vector3::Dot(c.v2 - c.v1, n);
    const float after = Vector3::Dot(col.body2.motionResolution.velocity - col.body1.motionResolution.velocity, n);
    // The relative normal speed reverses, scaled by e (tolerance 1e-5).
    EXPECT_NEAR(after, -c.e * before, 1e-5f) << c.what;
    // Momentum is kept along both axes.
    EXPECT_NEAR(Momentum(col, 0), c.m1 * c.v1.x + c.m2 * c.v2.x, 1e-5f) << c.what;
    EXPECT_NEAR(Momentum(col, 2), c.m1 * c.v1.z + c.m2 * c.v2.z, 1e-5f) << c.what;
    if (c.e == 1.0f) {
      const float energyBefore = c.m1 * c.v1.sqrMagnitude() + c.m2 * c.v2.sqrMagnitude();
      const float energyAfter = c.m1 * col.body1.motionResolution.velocity.sqrMagnitude() +
                                c.m2 * col.body2.motionResolution.velocity.sqrMagnitude();
      EXPECT_NEAR(energyAfter, energyBefore, 1e-4f) << c.what;
    }
  }
  // Head-on equal balls exchange their speeds with e = 1 and both stop along n with e = 0.
  for (float e : {1.0f, 0.0f}) {
    auto a = Ball({0, 0, 0}, {1, 0, 0}, 0.03f, 1, e);
    auto b = Ball({0.06f, 0, 0}, {-1, 0, 0}, 0.03f, 1, e);
    Collision col = Touching(*a, *b);
    col.ResolveCollisionAndApply();
    EXPECT_NEAR(a->myMotion.velocity.x, e == 1.0f ? -1.0f : 0.0f, 1e-6f);
    EXPECT_NEAR(b->myMotion.velocity.x, e == 1.0f ? 1.0f : 0.0f, 1e-6f);
  }
}

TEST(CollisionResolutionTest, ACushionReversesTheNormalSpeedAndItsHeightOffsetSpinsTheBall) {
  auto ball = Ball({0, 0, 0}, {0.7f, 0, 2.0f}, 0.03f, 0.17f);
  auto cushion = Cushion({-1, 0, 0.03f}, {1, 0, 0.03f}, 0.8f);
  Collision col = Collision::indentity();
  col.body1.body = ball.get();
  col.body2.body = cushion.get();
  col.body1.transformAtCollision = ball->currentTransform;
  col.body2.transformAtCollision = cushion->currentTransform;
  col.collisionPoint = {0, 0, 0.03f};
  CollisionResolution::ResolveCollision3(col);
  // n = +z: un1 = 2 becomes -1.6; the tangential speed is kept and no spin about y is made.
  EXPECT_NEAR(col.body1.motionResolution.velocity.z, -1.6f, 1e-6f);
  EXPECT_NEAR(col.body1.motionResolution.velocity.x, 0.7f, 1e-6f);
  EXPECT_FLOAT_EQ(col.body1.motionResolution.angularVelocity.y, 0.0f);
  EXPECT_EQ(col.body1.motionResolution.angularVelocity, Vector3::zero());
  // The cushion stays where it is, without motion.
  EXPECT_EQ(col.body2.motionResolution.velocity, Vector3::zero());

  cushion->physicsDefinitions->useHeightOffsetInCollision = true;
  const CollisionResolution::LinearImpulseResult r =
      CollisionResolution::ResolveLinearImpulse(col.body1, col.body2, 2.0f, 0.0f);
  EXPECT_NEAR(r.vn1, -1.6f, 1e-6f);
  // (-1.6 - 2) x 0.03 x 0.4 / (2/5 x 0.03^2) = -120 rad/s about n x down (tolerance 1e-3).
  EXPECT_NEAR(r.angularSpeedChange, -120.0f, 1e-3f);
  CollisionResolution::ResolveCollision3(col);
  const Vector3 axis = Vector3::Cross({0, 0, 1}, Vector3::down());
  EXPECT_NEAR(Vector3::Dot(col.body1.motionResolution.angularVelocity, axis), -120.0f, 1e-3f);
}

TEST(CollisionResolutionTest, FrictionThrowsBothSidesAlongTheTangentAsWritten) {
  // Friction 0.2 on both balls, the first with throw; a glancing hit with slip along t.
  auto a = Ball({0, 0, 0}, {1, 0, 0.5f}, 0.03f, 0.17f, 0.9f);
  auto b = Ball({0.06f, 0, 0}, {0, 0, 0}, 0.03f, 0.17f, 0.9f);
  for (auto* body : {a.get(), b.get()}) body->physicsDefinitions->dynamicFrictionCoefficient = 0.2f;
  a->physicsDefinitions->applyThrow = true;
  Collision col = Touching(*a, *b);
  CollisionResolution::ResolveCollision3(col);
  // n = +x, t = n x up = (0, 0, 1); slip = (0 - 0) - (0.5 - 0) = -0.5, so Jt is negative.
  // Jn = -0.17 (m2 un2 - m1 un1), F = 0.2 x 0.17 = 0.034; K = 2 (1/m + R^2/I) = 2 x 7/(2 x 0.17).
  const float jt = -std::min(0.034f, 0.5f / (2.0f * (1.0f / 0.17f + 1.0f / (0.4f * 0.17f))));
  EXPECT_NEAR(col.body1.motionResolution.velocity.z, 0.5f + jt / 0.17f, 1e-5f);
  // Only the throwing side takes the tangential change; it also spins about y by -Jt R / I.
  EXPECT_NEAR(col.body2.motionResolution.velocity.z, 0.0f, 1e-6f);
  EXPECT_NEAR(col.body1.motionResolution.angularVelocity.y, -jt * 0.03f / (0.4f * 0.03f * 0.03f * 0.17f), 1e-3f);
  // With throw on both, both move the same way along t.
  b->physicsDefinitions->applyThrow = true;
  Collision both = Touching(*a, *b);
  CollisionResolution::ResolveCollision3(both);
  EXPECT_LT(both.body1.motionResolution.velocity.z, 0.5f);
  EXPECT_LT(both.body2.motionResolution.velocity.z, 0.0f);
}

TEST(CollisionResolutionTest, AStaticBodyFirstIsResolvedLikeTheReverseOrder) {
  auto post = Ball({0, 0, 0}, {}, 0.03f, 1.0f, 0.8f, BodyType::StaticBody);
  auto ball = Ball({0.06f, 0, 0}, {-2, 0, 0.4f}, 0.03f, 0.17f, 0.8f);
  Collision forward = Touching(*ball, *post);
  CollisionResolution::ResolveCollision3(forward);
  Collision reverse = Touching(*post, *ball);
  CollisionResolution::ResolveCollision3(reverse);
  EXPECT_NEAR(reverse.body2.motionResolution.velocity.x, forward.body1.motionResolution.velocity.x, 1e-6f);
  EXPECT_NEAR(reverse.body2.motionResolution.velocity.z, forward.body1.motionResolution.velocity.z, 1e-6f);
  EXPECT_NEAR(reverse.body2.motionResolution.velocity.x, 1.6f, 1e-5f);
  // The sides stay in their places; the post keeps its pose and no motion.
  EXPECT_EQ(reverse.body1.body, post.get());
  EXPECT_EQ(reverse.body1.motionResolution.velocity, Vector3::zero());
}

TEST(CollisionResolutionTest, CoincidentCentresTakeTheRelativeVelocityOrAFixedAxis) {
  struct Case {
    Vector3 v1, v2;
    Vector3 normal;
  };
  const Case cases[] = {{{1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 0, 2}, {0, 0, -1}}, {{}, {}, {1, 0, 0}}};
  for (const Case& c : cases) {
    auto a = Ball({0.2f, 0, 0.2f}, c.v1);
    auto b = Ball({0.2f, 0, 0.2f}, c.v2);
    Collision col = Touching(*a, *b);
    EXPECT_EQ(CollisionResolution::CollisionNormal(col), c.normal);
    CollisionResolution::ResolveCollision3(col);
    for (const CollidingBody* side : {&col.body1, &col.body2}) {
      EXPECT_TRUE(std::isfinite(side->motionResolution.velocity.magnitude()));
      EXPECT_TRUE(std::isfinite(side->motionResolution.angularVelocity.magnitude()));
    }
    // e = 1 and equal masses exchange the speeds along that normal.
    EXPECT_NEAR(Vector3::Dot(col.body1.motionResolution.velocity, c.normal), Vector3::Dot(c.v2, c.normal), 1e-6f);
  }
}

TEST(WorldResolutionTest, ACanceledCollisionLeavesBothBodiesAndSuppressesTheAfterEvent) {
  PhysicsWorld world;
  auto a = Ball({0, 0, 0}, {1, 0, 0});
  auto b = Ball({0.06f, 0, 0}, {-1, 0, 0});
  int after = 0;
  world.onAfterCollision.Add([&](Collision&) { ++after; });
  const auto token = world.onCollision.Add([](Collision& c) { c.isCanceled = true; });
  Collision col = Touching(*a, *b);
  world.ResolveCollision(col);
  EXPECT_EQ(a->myMotion.velocity, Vector3(1, 0, 0));
  EXPECT_EQ(b->myMotion.velocity, Vector3(-1, 0, 0));
  EXPECT_EQ(after, 0);
  world.onCollision.Remove(token);
  Collision again = Touching(*a, *b);
  world.ResolveCollision(again);
  EXPECT_EQ(after, 1);
  EXPECT_NEAR(a->myMotion.velocity.x, -1.0f, 1e-6f);
}

// A pair striking into a line of resting balls that just overlap, resolved by penalty forces.
struct Cluster {
  PhysicsWorld world;
  std::shared_ptr<PhysicsBody> striker = Ball({0, 0, 0}, {2, 0, 0}, 0.03f, 0.17f);
  std::vector<std::shared_ptr<PhysicsBody>> row;
  Collision first;

  explicit Cluster(float strikerSpeed) {
    striker->myMotion.velocity = {strikerSpeed, 0, 0};
    world.AddPhysicsBody(striker);
    for (int i = 1; i <= 3; ++i) {
      row.push_back(Ball({0.0599f * i, 0, 0.0001f * i}, {}, 0.03f, 0.17f));
      world.AddPhysicsBody(row.back());
    }
    first = Touching(*striker, *row[0]);
    world.collisionGroups.Clear();
    world.collisionGroups.Add(first);
  }
};

TEST(WorldResolutionTest, PenaltyForcesNeverPushABallFasterThanTheFastestBall) {
  for (bool exitEarly : {false, true}) {
    Cluster cluster(2.0f);
    cluster.world.exitOnFirstChanceInForceResolution = exitEarly;
    cluster.world.ResolveCollisionGroupForce(cluster.world.collisionGroups);
    float fastest = cluster.striker->myMotion.velocity.magnitude();
    for (const auto& ball : cluster.row) fastest = std::max(fastest, ball->myMotion.velocity.magnitude());
    EXPECT_LE(fastest, 2.0f + 1e-5f);
    // The push reaches the far end of the row.
    EXPECT_GT(cluster.row.back()->myMotion.velocity.x, 0.0f);
  }
}

TEST(WorldResolutionTest, AClusterThatIsNotClosingIsLeftAsRestingContact) {
  // The same velocity on both sides of the pair: the contact time would divide by zero.
  Cluster cluster(0.0f);
  cluster.world.ResolveCollisionGroupForce(cluster.world.collisionGroups);
  for (const auto& ball : cluster.row) {
    EXPECT_EQ(ball->myMotion.velocity, Vector3::zero());
    EXPECT_TRUE(std::isfinite(ball->currentTransform.position.x));
  }
  EXPECT_EQ(cluster.striker->myMotion.velocity, Vector3::zero());
}

}  // namespace
