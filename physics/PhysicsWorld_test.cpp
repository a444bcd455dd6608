/*
 * Checks the physics types through their public members, from material definitions and bodies up
 * to shapes, collision records, the world and its collision events. Each test builds its own
 * objects and no fixture carries state between them, so the tests can run in any order. Rules with
 * several inputs are laid out as tables whose rows carry a label or a speed that is printed when a
 * row fails. ASSERT lines guard pointers that later lines dereference, while EXPECT lines let the
 * test go on and report more.
 */
#include "physics/PhysicsWorld.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "physics/Collision.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsBodyDefinition.h"
#include "physics/Shape.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using namespace ZbPhysics;
using BodyType = PhysicsBody::PhysicsBodyType;

// Sets just the two coefficients and their priorities; the other members keep their defaults, so
// velocity friction stays off unless a test turns it on.
PhysicsBodyDefinition Material(float restitution, float restitutionPriority, float friction, float frictionPriority) {
  PhysicsBodyDefinition d;
  d.restitutionCoefficient = restitution;
  d.coefficientOfRestitutionPriority = restitutionPriority;
  d.dynamicFrictionCoefficient = friction;
  d.dynamicFrictionPriority = frictionPriority;
  return d;
}

// Restitution and friction are each taken whole from one of the two definitions, never blended.
// The tie rule makes the calls order-dependent, so a caller that swaps its bodies can get another
// result.
TEST(PhysicsBodyDefinitionTest, TheHigherPriorityWinsAndATieTakesTheSecondArgument) {
  struct Case {
    const char* what;
    PhysicsBodyDefinition a;
    PhysicsBodyDefinition b;
    float restitution;
    float friction;
  };
  // In the row "each rule by its own priority", restitution compares 5 with 1 and takes a's 0.9,
  // while friction compares 0 with 2 and takes b's 0.1. One shared priority could not give both.
  const Case cases[] = {
      {"a higher in both", Material(0.9f, 2, 0.3f, 1), Material(0.5f, 1, 0.1f, 0), 0.9f, 0.3f},
      {"b higher in both", Material(0.9f, 0, 0.3f, 0), Material(0.5f, 1, 0.1f, 4), 0.5f, 0.1f},
      {"ties take b", Material(0.9f, 3, 0.3f, 3), Material(0.5f, 3, 0.1f, 3), 0.5f, 0.1f},
      {"each rule by its own priority", Material(0.9f, 5, 0.3f, 0), Material(0.5f, 1, 0.1f, 2), 0.9f, 0.1f},
      {"negative priorities compare too", Material(0.9f, -1, 0.3f, -1), Material(0.5f, -2, 0.1f, -2), 0.9f, 0.3f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(PhysicsBodyDefinition::Restitution(c.a, c.b), c.restitution) << c.what;
    EXPECT_FLOAT_EQ(PhysicsBodyDefinition::DynamicFriction(c.a, c.b), c.friction) << c.what;
    // The overload with a speed must agree with the plain one here, because neither definition
    // uses velocity friction and the 3.0 is then ignored.
    EXPECT_FLOAT_EQ(PhysicsBodyDefinition::DynamicFriction(c.a, c.b, 3.0f), c.friction) << c.what;
  }
  // With equal priorities the order of the arguments decides.
  const PhysicsBodyDefinition a = Material(0.9f, 1, 0.3f, 1);
  const PhysicsBodyDefinition b = Material(0.5f, 1, 0.1f, 1);
  EXPECT_FLOAT_EQ(PhysicsBodyDefinition::Restitution(a, b), 0.5f);
  EXPECT_FLOAT_EQ(PhysicsBodyDefinition::Restitution(b, a), 0.9f);

  // The body forms read the bodies' definitions.
  PhysicsBody ball;
  PhysicsBody cushion;
  *ball.physicsDefinitions = a;
  *cushion.physicsDefinitions = b;
  // Both bodies tie at priority 1, so the second argument, the cushion, supplies 0.5.
  EXPECT_FLOAT_EQ(PhysicsBody::Restitution(ball, cushion), 0.5f);
  // With the arguments swapped the ball is second and supplies 0.3. This also shows that two new
  // bodies do not share one definitions object: if they did, the second assignment above would
  // have overwritten the ball's values and the result would be 0.1.
  EXPECT_FLOAT_EQ(PhysicsBody::DynamicFriction(cushion, ball), 0.3f);
}

// The law is x + y * exp(-z * |speed|) over the three frictionCoefficients. With {0.1, 0.2, 3} it
// starts at 0.3 for a body at rest and falls towards 0.1 as the speed grows.
TEST(PhysicsBodyDefinitionTest, VelocityFrictionFollowsItsLaw) {
  PhysicsBodyDefinition d;
  d.dynamicFrictionCoefficient = 0.25f;
  d.frictionCoefficients = {0.1f, 0.2f, 3.0f};
  EXPECT_FLOAT_EQ(d.FrictionForVelocity(7.0f), 0.25f) << "the fixed coefficient while the law is off";
  d.useVelocityFriction = true;
  struct Case {
    float speed;
    float expected;
  };
  // Speeds 1 and -1 expect the same value, so the sign must not matter. At 100 the exponential of
  // -300 is too small to count and 0.1 is left.
  for (Case c :
       {Case{0.0f, 0.3f}, Case{1.0f, 0.1f + 0.2f * std::exp(-3.0f)}, Case{-1.0f, 0.1f + 0.2f * std::exp(-3.0f)},
        Case{0.5f, 0.1f + 0.2f * std::exp(-1.5f)}, Case{100.0f, 0.1f}}) {
    EXPECT_NEAR(d.FrictionForVelocity(c.speed), c.expected, 1e-6f) << "speed " << c.speed;
  }
  // The velocity form uses the law of the definition the priority chose.
  PhysicsBodyDefinition plain = Material(0, 0, 0.7f, 0);
  d.dynamicFrictionPriority = 1;
  EXPECT_NEAR(PhysicsBodyDefinition::DynamicFriction(d, plain, -1.0f), 0.1f + 0.2f * std::exp(-3.0f), 1e-6f);
  // The definition with the law is now the second argument and still wins by 1 against 0; at speed
  // 0 it gives 0.1 + 0.2 = 0.3.
  EXPECT_FLOAT_EQ(PhysicsBodyDefinition::DynamicFriction(plain, d, 0.0f), 0.3f);
  d.dynamicFrictionPriority = 0;
  // At equal priorities the second argument wins. Its law is off, so the fixed 0.7 comes back even
  // though the first definition has a law.
  EXPECT_FLOAT_EQ(PhysicsBodyDefinition::DynamicFriction(d, plain, 0.0f), 0.7f);
}

// Clone leaves out one flag on purpose as far as callers are concerned: a copy starts with
// shouldRollAlongMotionAfterCollision false even when the source has it set. A member added to the
// definition needs a line here as well, or a forgotten copy goes unnoticed.
TEST(PhysicsBodyDefinitionTest, CloneCopiesAllButTheRollAlongFlag) {
  PhysicsBodyDefinition d = Material(0.8f, 2, 0.2f, 3);
  d.rollingFrictionCoefficient = 0.01f;
  // The default is 10, so finding 4 in the copy proves that the value was carried over and not
  // just left at its default. The 0.3 for heightOffsetRadiusFactor works the same way against its
  // default of 0.4.
  d.rotationAroundYAxisDragDeceleration = 4;
  d.maxFractionOfOriginallyDirectedSpinLeft = 0.5f;
  d.radiusFractionAboveCentreOfCollisionPriority = 7;
  d.shouldRollAlongMotionAfterCollision = true;
  d.applyThrow = true;
  d.useHeightOffsetInCollision = true;
  d.heightOffsetRadiusFactor = 0.3f;
  d.useVelocityFriction = true;
  d.frictionCoefficients = {1, 2, 3};
  auto copy = d.Clone();
  EXPECT_FALSE(copy->shouldRollAlongMotionAfterCollision);
  copy->shouldRollAlongMotionAfterCollision = true;
  EXPECT_FLOAT_EQ(copy->restitutionCoefficient, 0.8f);
  EXPECT_FLOAT_EQ(copy->coefficientOfRestitutionPriority, 2);
  EXPECT_FLOAT_EQ(copy->dynamicFrictionCoefficient, 0.2f);
  EXPECT_FLOAT_EQ(copy->dynamicFrictionPriority, 3);
  EXPECT_FLOAT_EQ(copy->rollingFrictionCoefficient, 0.01f);
  EXPECT_FLOAT_EQ(copy->rotationAroundYAxisDragDeceleration, 4);
  EXPECT_FLOAT_EQ(copy->maxFractionOfOriginallyDirectedSpinLeft, 0.5f);
  EXPECT_EQ(copy->radiusFractionAboveCentreOfCollisionPriority, 7);
  EXPECT_TRUE(copy->applyThrow);
  EXPECT_TRUE(copy->useHeightOffsetInCollision);
  EXPECT_FLOAT_EQ(copy->heightOffsetRadiusFactor, 0.3f);
  EXPECT_TRUE(copy->useVelocityFriction);
  EXPECT_EQ(copy->frictionCoefficients, Vector3(1, 2, 3));
}

// Clone makes a new body with its own motion and transform but keeps pointing at the same shape
// and definitions. Changing either of those through one body therefore changes it for the other.
TEST(PhysicsBodyTest, DefaultsAndAClonesSharedParts) {
  PhysicsBody body;
  EXPECT_EQ(body.type, BodyType::StaticBody);
  EXPECT_TRUE(body.isActive);
  ASSERT_NE(body.physicsDefinitions, nullptr);
  EXPECT_FLOAT_EQ(body.physicsDefinitions->rotationAroundYAxisDragDeceleration, 10.0f);
  EXPECT_FLOAT_EQ(body.physicsDefinitions->heightOffsetRadiusFactor, 0.4f);
  EXPECT_EQ(body.currentTransform.rotation, Quaternion::identity());
  EXPECT_FALSE(body.myMotion.isMoving());

  auto sphere = std::make_shared<SphereShape>();
  sphere->radius = 0.03f;
  body.shape = sphere;
  body.type = BodyType::DynamicBody;
  body.tag = "cue";
  body.userData = std::string("white");
  body.isActive = false;
  body.myMotion.velocity = {1, 0, 2};
  body.currentTransform.position = {3, 0, 4};
  auto clone = body.Clone();
  EXPECT_EQ(clone->type, BodyType::DynamicBody);
  // The source was switched off above, yet the clone is active: this flag is reset, not copied.
  EXPECT_TRUE(clone->isActive);
  EXPECT_EQ(clone->tag, "cue");
  EXPECT_EQ(clone->myMotion.velocity, Vector3(1, 0, 2));
  EXPECT_EQ(clone->currentTransform.position, Vector3(3, 0, 4));
  // Compares the pointers, not the contents, so it holds only while both bodies use one
  // definitions object.
  EXPECT_EQ(clone->physicsDefinitions, body.physicsDefinitions);
  clone->GetShape<SphereShape>()->radius = 0.05f;
  EXPECT_FLOAT_EQ(sphere->radius, 0.05f) << "the clone shares the shape";
  ASSERT_NE(clone->GetUserData<std::string>(), nullptr);
  EXPECT_EQ(*clone->GetUserData<std::string>(), "white");
  // Asking for a type other than the stored one gives null instead of a reinterpreted value;
  // GetShape follows the same rule in the next check.
  EXPECT_EQ(clone->GetUserData<int>(), nullptr);
  EXPECT_EQ(clone->GetShape<LineShape>(), nullptr);
}

// Motion counts as movement when either the linear or the angular part exceeds the tolerance. The
// values 5e-6 and 2e-5 lie on either side of it.
TEST(PhysicsBodyTest, MotionAndTransformRecords) {
  PhysicsBody::MotionParams m;
  EXPECT_FALSE(m.isMoving());
  m.velocity = {0, 0, 5e-6f};
  EXPECT_FALSE(m.isMoving()) << "below the vector tolerance";
  m.angularVelocity = {0, 2e-5f, 0};
  EXPECT_TRUE(m.isMoving());
  m.velocity = {1, 2, 3};
  m.angularVelocity = {4, 5, 6};
  // The conversion flips z for the linear velocity but x for the angular one, so the two must not
  // be swapped.
  EXPECT_EQ(m.velocityInMotor(), Vector3(1, 2, -3));
  EXPECT_EQ(m.angularVelocityInMotor(), Vector3(-4, 5, 6));
  m.Stop();
  EXPECT_FALSE(m.isMoving());

  PhysicsBody::Transform a = PhysicsBody::Transform::Identity();
  PhysicsBody::Transform b{{2, 0, 4}, Quaternion::AngleAxis(90, Vector3::up())};
  // A turn of 90 degrees about up takes (1, 0, 0) to (0, 0, -1); adding the position (2, 0, 4)
  // gives (2, 0, 3). Rotation comes before translation.
  EXPECT_EQ(b.TransformLocalToWorld({1, 0, 0}), Vector3(2, 0, 3));
  EXPECT_EQ(PhysicsBody::Transform::Lerp(a, b, 0.5f).position, Vector3(1, 0, 2));
  EXPECT_EQ(PhysicsBody::Transform::Lerp(a, b, 2.0f).position, Vector3(2, 0, 4)) << "t is clamped";
  EXPECT_EQ(PhysicsBody::Transform::Lerp(a, b, -1.0f).rotation, Quaternion::identity());
  EXPECT_NEAR(Quaternion::Angle(PhysicsBody::Transform::Lerp(a, b, 0.5f).rotation, Quaternion::identity()), 45.0f,
              1e-3f);
}

TEST(ShapeTest, MeasuresAndGroundBoxes) {
  SphereShape sphere;
  sphere.radius = 0.5f;
  sphere.mass = 2;
  // 2/5 of the radius squared: 0.5 * (0.5 * 2) / 5 = 0.1, and the mass of 2 then doubles it to
  // 0.2.
  EXPECT_FLOAT_EQ(sphere.MomentOfInertiaWithoutMass(), 0.1f);
  EXPECT_FLOAT_EQ(sphere.MomentOfInertia(), 0.2f);
  EXPECT_FLOAT_EQ(sphere.GetDistanceToSurface({9, 9, 9}), 0.5f);
  LineShape line({-1, 0, 0}, {1, 0, 0});
  // Lines do not override the inertia, surface distance or silhouette methods, so the zeros come
  // from the base class.
  EXPECT_FLOAT_EQ(line.MomentOfInertia(), 0.0f);
  EXPECT_FLOAT_EQ(line.GetDistanceToSurface({1, 0, 0}), 0.0f);
  EXPECT_FLOAT_EQ(line.SilhouetteArea({0, 1, 0}), 0.0f);

  // Ground boxes are two-dimensional: their x is world x and their y is world z. The height of 5
  // is there to show that it never reaches a box.
  const PhysicsBody::Transform here{{1, 5, 2}, Quaternion::AngleAxis(90, Vector3::up())};
  const PhysicsBody::Transform there{{3, 0, -1}, Quaternion::identity()};
  struct Case {
    const char* what;
    AABBBounds box;
    engine::Vector2 bottomLeft;
    engine::Vector2 topRight;
  };
  CompositeLineShape empty;
  CompositeLineShape corner;
  // Under the first pose the shared corner lands at (1, 5, 2), the end of the first segment at (1,
  // 5, 1) and the end of the second at (4, 5, 2). The box is therefore (1, 1) to (4, 2).
  corner.lines.push_back(LineShape({0, 0, 0}, {1, 0, 0}));
  corner.lines.push_back(LineShape({0, 0, 0}, {0, 0, 3}));
  const Case cases[] = {
      {"a swept sphere covers both positions grown by the radius",
       sphere.GetBounds(here, there),
       {0.5f, -1.5f},
       {3.5f, 2.5f}},
      {"a line is placed by the current pose only", line.GetBounds(here, there), {1, 1}, {1, 3}},
      {"a composite covers all its end points", corner.GetBounds(here, there), {1, 1}, {4, 2}},
      {"an empty composite has a zero box", empty.GetBounds(here, there), {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.box.bottomLeftBound.x, c.bottomLeft.x, 1e-5f) << c.what;
    EXPECT_NEAR(c.box.bottomLeftBound.y, c.bottomLeft.y, 1e-5f) << c.what;
    EXPECT_NEAR(c.box.topRightBound.x, c.topRight.x, 1e-5f) << c.what;
    EXPECT_NEAR(c.box.topRightBound.y, c.topRight.y, 1e-5f) << c.what;
  }
}

TEST(CollisionTest, RecordsAnswerForTheirSides) {
  auto a = std::make_shared<PhysicsBody>();
  auto b = std::make_shared<PhysicsBody>();
  a->tag = "ball";
  b->tag = "cushion";
  a->shape = std::make_shared<SphereShape>();
  a->shape->mass = 3;

  // The factory's record already counts as colliding though it has no bodies, while a
  // default-constructed one does not. Code that takes either has to set isColliding to what it
  // means.
  const Collision identity = Collision::indentity();
  EXPECT_TRUE(identity.isColliding);
  EXPECT_EQ(identity.body1.body, nullptr);
  EXPECT_EQ(identity.body2.transformAtCollision.rotation, Quaternion::identity());
  EXPECT_FALSE(Collision{}.isColliding);

  Collision c = Collision::indentity();
  c.setCollidingBody1(a.get());
  c.setCollidingBody2(b.get());
  // Comparing addresses proves that the lookups return the record's own sides and not copies, so
  // writing through the result changes the collision.
  EXPECT_EQ(&c.CollidingBodyForTag("ball"), &c.body1);
  EXPECT_EQ(&c.CollidingBodyForTag("cushion"), &c.body2);
  // The fallback looks like a normal answer, so ContainsTag is the way to tell whether the tag is
  // really present.
  EXPECT_EQ(&c.CollidingBodyForTag("nobody"), &c.body2) << "a tag held by neither gives body2";
  EXPECT_TRUE(c.ContainsTag("cushion"));
  EXPECT_FALSE(c.ContainsTag("nobody"));
  EXPECT_EQ(c.OtherBody(a.get()), b.get());
  EXPECT_EQ(c.OtherBody(b.get()), a.get());
  EXPECT_EQ(&c.OtherCollidingBody(a.get()), &c.body2);
  EXPECT_EQ(&c.CollidingBodyForBody(b.get()), &c.body2);
  EXPECT_TRUE(c.ContainsBody(a.get()));

  EXPECT_FLOAT_EQ(c.body1.mass(), 3);
  c.body1.useMassMult = true;
  c.body1.massMult = 0.5f;
  EXPECT_FLOAT_EQ(c.body1.mass(), 1.5f);

  a->myMotion.velocity = {1, 0, 0};
  // Takes a snapshot of the motion, which keeps the incoming velocity readable after
  // ApplyResolution has overwritten the body's own.
  c.SetMotionsBeforeCollisions();
  EXPECT_EQ(c.body1.motionBeforeCollision.velocity, Vector3(1, 0, 0));
  c.body1.motionResolution.velocity = {-1, 0, 0};
  c.body1.transformResolution.position = {5, 0, 5};
  c.body1.ApplyResolution();
  EXPECT_EQ(a->myMotion.velocity, Vector3(-1, 0, 0));
  EXPECT_EQ(a->currentTransform.position, Vector3(5, 0, 5));
}

// The broad phase reuses its sorted list whenever the list and the body list have equal counts.
// Removing one body and adding another keeps the count, so without a reset the list would go on
// holding the old body's raw pointer.
TEST(PhysicsWorldTest, BodiesAreHeldOnceAndEveryChangeResetsTheSortedAxisList) {
  PhysicsWorld world;
  EXPECT_FLOAT_EQ(world.worldConstants.gravity.y, -9.81f);
  EXPECT_FLOAT_EQ(world.worldConstants.airDensity, 1.2f);
  EXPECT_EQ(world.totalStepsInForceResolution, 20);
  EXPECT_FLOAT_EQ(world.minDistanceForContact, 0.001f);
  ASSERT_NE(world.sphereCastBody(), nullptr);
  EXPECT_EQ(world.sphereCastBody()->type, BodyType::DynamicBody);
  ASSERT_NE(world.sphereCastBody()->GetShape<SphereShape>(), nullptr);
  EXPECT_FLOAT_EQ(world.sphereCastBody()->GetShape<SphereShape>()->radius, 0.0f);
  EXPECT_NE(world.sphereCastBody()->physicsDefinitions, world.worldConstants.floorPhysicsDefinitions);

  // Puts a blank item into the list so that a reset shows up as a count of 0.
  auto fillAxisList = [&world] { world.broadPhase.axisSortedList.AddLast({}); };
  auto ball = std::make_shared<PhysicsBody>();
  auto other = std::make_shared<PhysicsBody>();
  fillAxisList();
  world.AddPhysicsBody(ball);
  EXPECT_EQ(world.broadPhase.axisSortedList.Count(), 0);
  fillAxisList();
  world.AddPhysicsBody(ball);
  EXPECT_EQ(world.physicsBodies.Count(), 1) << "a body added twice is held once";
  EXPECT_EQ(world.broadPhase.axisSortedList.Count(), 1) << "a refused add changes nothing";
  // A null body is ignored and not stored, which spares the broad phase from dereferencing it.
  world.AddPhysicsBody(nullptr);
  EXPECT_EQ(world.physicsBodies.Count(), 1);
  EXPECT_FALSE(world.ContainsBody(nullptr));
  EXPECT_TRUE(world.ContainsBody(ball));
  EXPECT_FALSE(world.ContainsBody(other));

  world.RemovePhysicsBody(other);
  EXPECT_EQ(world.broadPhase.axisSortedList.Count(), 0) << "removing a stranger still resets the list";
  EXPECT_EQ(world.physicsBodies.Count(), 1);
  world.AddPhysicsBody(other);
  world.RemovePhysicsBody(ball);
  EXPECT_EQ(world.physicsBodies.Count(), 1);
  EXPECT_EQ(world.physicsBodies[0], other);
  // Only the local pointer is left, so the world keeps no hidden owner after a removal.
  EXPECT_EQ(ball.use_count(), 1) << "removing drops the world's reference";

  world.AddPhysicsBody(ball);
  fillAxisList();
  world.ClearAllBodies();
  EXPECT_EQ(world.physicsBodies.Count(), 0);
  EXPECT_EQ(world.broadPhase.axisSortedList.Count(), 0);
  EXPECT_EQ(ball.use_count(), 1);
  EXPECT_EQ(other.use_count(), 1);
  EXPECT_EQ(world.physicsBodies.capacity(), 32) << "the storage stays for the next bodies";
}

}  // namespace

namespace ZbPhysics {
// Raises a world's event as the world does.
struct CollisionEventForTests {
  // The collision goes in by reference, so whatever the handlers change is there for the caller to
  // read afterwards.
  static void Raise(const CollisionEvent& event, Collision& collision) { event.Invoke(collision); }
};
}  // namespace ZbPhysics

namespace {

// Handlers run in the order they were added and share one collision, so an earlier handler can
// influence a later one.
TEST(PhysicsWorldTest, CollisionEventsCallTheirHandlersInOrderAndMayChangeTheCollision) {
  PhysicsWorld world;
  EXPECT_FALSE(world.onCollision.hasHandlers());
  std::vector<std::string> calls;
  auto first = world.onCollision.Add([&calls](Collision& c) {
    calls.push_back("first");
    c.isCanceled = true;
  });
  auto second =
      world.onCollision.Add([&calls](Collision& c) { calls.push_back(c.isCanceled ? "second sees it" : "second"); });
  // An empty handler is refused and answered with token 0.
  EXPECT_EQ(world.onCollision.Add(nullptr), 0);
  EXPECT_TRUE(world.onCollision.hasHandlers());
  EXPECT_FALSE(world.onAfterCollision.hasHandlers());
  Collision c = Collision::indentity();
  CollisionEventForTests::Raise(world.onCollision, c);
  EXPECT_TRUE(c.isCanceled);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second sees it"}));

  EXPECT_TRUE(world.onCollision.Remove(first));
  // A token works once; removing it again reports false and leaves the other handler in place.
  EXPECT_FALSE(world.onCollision.Remove(first));
  calls.clear();
  // A fresh record is needed, since the first one is still marked as canceled and the remaining
  // handler would log "second sees it".
  Collision d = Collision::indentity();
  CollisionEventForTests::Raise(world.onCollision, d);
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  EXPECT_TRUE(world.onCollision.Remove(second));
  EXPECT_FALSE(world.onCollision.hasHandlers());
}

TEST(PhysicsWorldTest, SubscriptionsFromManyThreadsAreNeverLost) {
  CollisionEvent event;
  constexpr int kThreads = 8;
  constexpr int kEach = 200;
  std::atomic<int> calls{0};
  // Sized before any thread starts. Each thread then touches only its own inner vector, so the
  // tokens need no lock and the event is the only thing contended for.
  std::vector<std::vector<CollisionEvent::Token>> tokens(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The index t is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) tokens[t].push_back(event.Add([&calls](Collision&) { ++calls; }));
    });
  }
  // Joining comes before the count is read, and also before the vector is cleared: destroying a
  // thread that is still joinable ends the program.
  for (auto& th : threads) th.join();
  EXPECT_EQ(event.handlerCount(), kThreads * kEach);
  Collision c;
  CollisionEventForTests::Raise(event, c);
  EXPECT_EQ(calls.load(), kThreads * kEach);

  // Half the threads remove theirs while the others add more.
  threads.clear();
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Four even threads remove 200 handlers each while four odd ones add 200 each, so 1600 - 800
      // + 800 leaves the 1600 expected at the end.
      if (t % 2 == 0) {
        for (auto token : tokens[t]) EXPECT_TRUE(event.Remove(token));
      } else {
        for (int i = 0; i < kEach; ++i) event.Add([](Collision&) {});
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(event.handlerCount(), kThreads * kEach);
}

}  // namespace
