/*
 * Checks the narrow phase on small scenes in the x-z plane whose times of impact can be worked out
 * by hand. Ball and Cushion build bodies, and Moving and Standing wrap them as colliders for one
 * span. A collider only borrows its body through a raw pointer, so each test keeps the shared_ptr
 * in a local while the collider is in use. Larger tests walk a table of cases and print the case's
 * name on failure. The counters in CD::stats are shared by the whole process, so the test that
 * reads them resets them first.
 */
#include "physics/CollisionDetection.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/math/Quaternion.h"
#include "physics/PhysicsBody.h"
#include "physics/Shape.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using namespace ZbPhysics;
using BodyType = PhysicsBody::PhysicsBodyType;
using CD = CollisionDetection;

// Two balls touch at 0.06 between centres, and a ball heading for a cushion at z = 1 touches it at
// z = 0.97. The expected times below follow from these two numbers.
constexpr float kRadius = 0.03f;

// The position becomes the start of the span. The tag is the name the error log uses for a stopped
// body, which the test of non-finite input looks for.
std::shared_ptr<PhysicsBody> Ball(Vector3 at, float radius = kRadius, std::string tag = "ball") {
  auto body = std::make_shared<PhysicsBody>();
  body->type = BodyType::DynamicBody;
  body->tag = std::move(tag);
  auto sphere = std::make_shared<SphereShape>();
  sphere->radius = radius;
  body->shape = sphere;
  body->currentTransform.position = at;
  return body;
}

// The body keeps its default pose, so p1 and p2 are used as world positions.
std::shared_ptr<PhysicsBody> Cushion(Vector3 p1, Vector3 p2) {
  auto body = std::make_shared<PhysicsBody>();
  body->tag = "cushion";
  body->shape = std::make_shared<LineShape>(p1, p2);
  return body;
}

// A body moving from where it stands to `to` over the span.
ColliderBody Moving(const std::shared_ptr<PhysicsBody>& body, Vector3 to) {
  ColliderBody c{body.get(), body->currentTransform};
  // Only the position changes, so the rotation stays the same over the span unless a test sets it
  // afterwards.
  c.nextTransform.position = to;
  return c;
}
// Start and end pose are equal, which makes the body stand still for the span whatever its
// velocity says.
ColliderBody Standing(const std::shared_ptr<PhysicsBody>& body) { return {body.get(), body->currentTransform}; }

TEST(CollisionDetectionTest, MovingBallsMeetAtTheirTimeOfImpact) {
  // Head-on, 1 m apart, each moving 1 m in the span towards the other.
  auto a = Ball({0, 0, 0});
  auto b = Ball({1, 0, 0});
  a->myMotion.velocity = {1, 0, 0};
  ColliderBody ca = Moving(a, {1, 0, 0});
  ColliderBody cb = Moving(b, {0, 0, 0});
  Collision c;
  ASSERT_TRUE(CD::TryGetCollision(ca, cb, c));
  // The gap of 1 must shrink to 0.06 while the balls close at 2 per span: 0.94 / 2 = 0.47.
  EXPECT_NEAR(c.timeOfImpact, 0.47f, 1e-5f);
  EXPECT_NEAR(c.body1.transformAtCollision.position.x, 0.47f, 1e-5f);
  EXPECT_NEAR(c.body2.transformAtCollision.position.x, 0.53f, 1e-5f);
  EXPECT_NEAR(c.collisionPoint.x, 0.5f, 1e-5f) << "one radius from ball 1 towards ball 2";
  EXPECT_EQ(c.body1.body, a.get());
  EXPECT_EQ(c.body2.body, b.get());
  // The reported motion is the body's own velocity, not one derived from the two poses. Ball 2 is
  // given none here although its pose moves.
  EXPECT_EQ(c.body1.motionBeforeCollision.velocity, Vector3(1, 0, 0));

  struct Case {
    const char* what;
    Vector3 aFrom, aTo, bFrom, bTo;
    bool hit;
    float timeOfImpact;
  };
  // The grazing pair passes 0.05 apart, so it touches sqrt(0.0036 - 0.0025) = 0.0332 before the
  // closest approach, at 0.9668 of a path of 2, or 0.483. The overlapping pairs are 0.01 too
  // close: they touched 0.01 behind the start, which is 0.5 spans for a move of 0.02 and 10 spans
  // for a move of 0.001.
  const Case cases[] = {
      {"moving apart", {0, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {2, 0, 0}, false, 0},
      {"passing wider than the radii", {0, 0, 0}, {2, 0, 0}, {1, 0, 0.07f}, {1, 0, 0.07f}, false, 0},
      {"grazing within the radii",
       {0, 0, 0},
       {2, 0, 0},
       {1, 0, 0.05f},
       {1, 0, 0.05f},
       true,
       (1 - std::sqrt(0.06f * 0.06f - 0.05f * 0.05f)) / 2},
      {"both at rest", {0, 0, 0}, {0, 0, 0}, {0.05f, 0, 0}, {0.05f, 0, 0}, false, 0},
      {"moving together side by side", {0, 0, 0}, {1, 0, 0}, {0, 0, 0.07f}, {1, 0, 0.07f}, false, 0},
      {"stopping short", {0, 0, 0}, {0.4f, 0, 0}, {1, 0, 0}, {0.6f, 0, 0}, false, 0},
      {"a height difference is ignored", {0, 0.5f, 0}, {1, 0.5f, 0}, {1, 0, 0}, {0, 0, 0}, true, 0.47f},
      // Spheres that already overlap report |t|, however far behind the start they touched.
      {"overlapping, closing fast", {0, 0, 0}, {0.02f, 0, 0}, {0.05f, 0, 0}, {0.05f, 0, 0}, true, 0.5f},
      {"overlapping, closing slowly", {0, 0, 0}, {0.001f, 0, 0}, {0.05f, 0, 0}, {0.05f, 0, 0}, true, 10.0f},
      {"overlapping, moving apart", {0, 0, 0}, {-0.001f, 0, 0}, {0.05f, 0, 0}, {0.05f, 0, 0}, false, 0},
      {"overlapping, sliding past side by side", {0, 0, 0}, {0.001f, 0, 0}, {0, 0, 0.05f}, {0, 0, 0.05f}, false, 0},
  };
  for (const Case& k : cases) {
    // Fresh bodies for each case, so nothing a test call writes to a body can reach the next one.
    auto x = Ball(k.aFrom);
    auto y = Ball(k.bFrom);
    ColliderBody cx = Moving(x, k.aTo);
    ColliderBody cy = Moving(y, k.bTo);
    Collision got;
    const bool hit = CD::TryGetCollision(cx, cy, got);
    EXPECT_EQ(hit, k.hit) << k.what;
    EXPECT_EQ(got.isColliding, k.hit) << k.what;
    if (hit) {
      EXPECT_NEAR(got.timeOfImpact, k.timeOfImpact, 1e-3f) << k.what;
      // Poses are never taken behind the start: an overlapping pair is met where it stands.
      const float at = (got.body1.transformAtCollision.position - k.aFrom).magnitude();
      // Guards against applying the reported time to the pose of an overlapping pair: a time of 10
      // would place the ball ten whole moves from its start.
      EXPECT_LE(at, (k.aTo - k.aFrom).magnitude() + 1e-6f) << k.what;
    }
  }
  // The overlapping pair's contact: where they stand, one radius from ball 1 towards ball 2.
  auto x = Ball({0, 0, 0});
  // 0.05 between centres is 0.01 less than two radii, so the pair overlaps from the start.
  auto y = Ball({0.05f, 0, 0});
  ColliderBody cx = Moving(x, {0.001f, 0, 0});
  ColliderBody cy = Standing(y);
  Collision overlap;
  ASSERT_TRUE(CD::TryGetCollision(cx, cy, overlap));
  EXPECT_EQ(overlap.body1.transformAtCollision.position, Vector3(0, 0, 0));
  EXPECT_EQ(overlap.body2.transformAtCollision.position, Vector3(0.05f, 0, 0));
  // The contact is measured from ball 1 by its full radius, so it lies at 0.03 and not at 0.025,
  // the middle between the centres.
  EXPECT_NEAR(overlap.collisionPoint.x, kRadius, 1e-6f);
}

TEST(CollisionDetectionTest, TheBallsRotationAtImpactIsInterpolated) {
  auto a = Ball({0, 0, 0});
  auto b = Ball({1, 0, 0});
  ColliderBody ca = Moving(a, {1, 0, 0});
  // A quarter turn over the whole span, so at 0.47 of it the ball should have turned 42.3 degrees.
  // Ball 2 does not turn and must keep its rotation exactly.
  ca.nextTransform.rotation = Quaternion::AngleAxis(90, Vector3::forward());
  ColliderBody cb = Moving(b, {0, 0, 0});
  Collision c;
  ASSERT_TRUE(CD::TryGetCollision(ca, cb, c));
  EXPECT_NEAR(Quaternion::Angle(c.body1.transformAtCollision.rotation, Quaternion::identity()), 90 * 0.47f, 0.1f);
  EXPECT_EQ(c.body2.transformAtCollision.rotation, Quaternion::identity());
}

TEST(CollisionDetectionTest, BallsMeetSegmentsOnTheirLengthAndAtTheirEnds) {
  const float r = kRadius;
  struct Case {
    const char* what;
    Vector3 p1, p2;  // the cushion
    Vector3 from, to;
    bool hit;
    float timeOfImpact;
    Vector3 contact;
  };
  const Vector3 left{-1, 0, 1};
  const Vector3 right{1, 0, 1};
  // The centre is sqrt(0.0009 - 0.0004) = 0.0224 before the end point's z when it touches, so at z
  // = 0.9776; the case divides by its path of 2 and expects about 0.489.
  const float endTouch = 1.0f - std::sqrt(r * r - 0.02f * 0.02f);  // centre 0.02 beside the end point
  // Only the approach in z sets the time on a cushion at z = 1. The angled path also gains 2 in z,
  // so it touches at 0.97 / 2 = 0.485 like the straight one, with x at 0.485 by then. A parallel
  // path never crosses the line, so it reports nothing even at 0.01 from it.
  const Case cases[] = {
      {"aimed at the middle", left, right, {0, 0, 0}, {0, 0, 2}, true, (1 - r) / 2, {0, 0, 1}},
      {"at an angle", left, right, {0, 0, 0}, {1, 0, 2}, true, (1 - r) / 2, {(1 - r) / 2, 0, 1}},
      {"from the far side", left, right, {0, 0, 2}, {0, 0, 0}, true, (1 - r) / 2, {0, 0, 1}},
      {"a fast ball that would cross in one step", left, right, {0, 0, 0}, {0, 0, 10}, true, (1 - r) / 10, {0, 0, 1}},
      {"touching just before the span ends", left, right, {0, 0, 0}, {0, 0, 0.98f}, true, 0.97f / 0.98f, {0, 0, 1}},
      {"stopping short", left, right, {0, 0, 0}, {0, 0, 0.96f}, false, 0, {}},
      {"aimed past the end: meets the end point",
       {-1, 0, 1},
       {0, 0, 1},
       {0.02f, 0, 0},
       {0.02f, 0, 2},
       true,
       endTouch / 2,
       {0, 0, 1}},
      {"passing wide of the end", {-1, 0, 1}, {0, 0, 1}, {0.04f, 0, 0}, {0.04f, 0, 2}, false, 0, {}},
      {"running parallel, even overlapping it", left, right, {-0.5f, 0, 0.99f}, {0.5f, 0, 0.99f}, false, 0, {}},
      {"at rest against it", left, right, {0, 0, 0.98f}, {0, 0, 0.98f}, false, 0, {}},
      {"moving away", left, right, {0, 0, 0.5f}, {0, 0, 0}, false, 0, {}},
      {"a segment without length is its end point",
       {0, 0, 1},
       {0, 0, 1},
       {0, 0, 0},
       {0, 0, 2},
       true,
       (1 - r) / 2,
       {0, 0, 1}},
      {"a segment without length passed wide", {0, 0, 1}, {0, 0, 1}, {0.04f, 0, 0}, {0.04f, 0, 2}, false, 0, {}},
      // The centre starts on the cushion's line: no touching position, so no collision.
      {"a centre starting on the line", left, right, {0, 0, 1}, {0.5f, 0, 1.5f}, false, 0, {}},
  };
  for (const Case& k : cases) {
    auto ball = Ball(k.from);
    // Set so that the check of motionBeforeCollision below has a value to find; the path itself
    // comes from the poses.
    ball->myMotion.velocity = k.to - k.from;
    auto cushion = Cushion(k.p1, k.p2);
    ColliderBody cb = Moving(ball, k.to);
    ColliderBody cc = Standing(cushion);
    Collision c;
    const bool hit = CD::TryGetCollision(cb, cc, c);
    ASSERT_EQ(hit, k.hit) << k.what;
    EXPECT_EQ(c.isColliding, k.hit) << k.what;
    // A miss has no contact, time or bodies worth comparing.
    if (!hit) continue;
    EXPECT_NEAR(c.timeOfImpact, k.timeOfImpact, 1e-4f) << k.what;
    EXPECT_NEAR((c.collisionPoint - k.contact).magnitude(), 0.0f, 1e-4f)
        << k.what << ": " << c.collisionPoint.ToString(4);
    EXPECT_EQ(c.body1.body, ball.get()) << k.what;
    EXPECT_EQ(c.body2.body, cushion.get()) << k.what;
    EXPECT_EQ(c.body1.motionBeforeCollision.velocity, ball->myMotion.velocity) << k.what;
    // The centre at impact lies on the path, one radius from the contact.
    const Vector3 centre = c.body1.transformAtCollision.position;
    // Holds for the end point cases as well: the centre is one radius from the contact whether the
    // ball meets the line or its tip.
    EXPECT_NEAR((centre - k.contact).magnitude(), r, 1e-4f) << k.what;
    // Ties the pose to the time: moving along the path for timeOfImpact must lead to the reported
    // centre. This works for the table because none of its hits starts in overlap.
    EXPECT_NEAR((centre - (k.from + (k.to - k.from) * c.timeOfImpact)).magnitude(), 0.0f, 1e-4f) << k.what;
  }
}

TEST(CollisionDetectionTest, AContactAfterTheSpanEndsIsNotACollisionOfItOneBehindItsStartIs) {
  // The contact on the segment, given the path: touching at 0.97 along a path of 0.98 is within
  // the span; along a path of 0.96 it would come after it.
  auto ball = Ball({0, 0, 0});
  auto cushion = Cushion({-1, 0, 1}, {1, 0, 1});
  // The function gets the path as separate arguments, so standing colliders are enough here.
  const ColliderBody cb = Standing(ball);
  const ColliderBody cc = Standing(cushion);
  const Vector3 intersection{0, 0, 1};
  // The ball heads straight at the line, so the crossing of the path and the closest point to the
  // start are the same point, passed twice.
  const Collision within = CD::GetCollisionSphereLine(cb, cc, intersection, kRadius, {0, 0, 0}, {0, 0, 0.98f},
                                                      {-1, 0, 1}, {1, 0, 1}, intersection);
  EXPECT_TRUE(within.isColliding);
  EXPECT_NEAR(within.timeOfImpact, 0.97f / 0.98f, 1e-5f);
  // Touching would need 0.97 of a path that is only 0.96 long, a time of about 1.01.
  const Collision beyond = CD::GetCollisionSphereLine(cb, cc, intersection, kRadius, {0, 0, 0}, {0, 0, 0.96f},
                                                      {-1, 0, 1}, {1, 0, 1}, intersection);
  EXPECT_FALSE(beyond.isColliding);

  // Balls that already overlap the cushion: moving into it they meet it behind their start,
  // reported as that distance in spans and resolved where they stand against the nearest point
  // of the line; moving away from it or along it they do not meet it.
  struct Case {
    const char* what;
    Vector3 from, to;
    bool hit;
    float timeOfImpact;
  };
  // From z = 0.99 the touching position at 0.97 lies 0.02 behind, and a move of 0.005 per span
  // makes that 4 spans. At 45 degrees both lengths grow by the square root of 2, so the result is
  // again 4. From the far side the touching position is 1.03 and the distances are the same.
  const Case cases[] = {
      // Touching at z = 0.97: 0.0225 behind a start 0.0075 before the line, along a path of 0.0085.
      {"a quarter radius before the line, barely crossing it",
       {0, 0, 1 - kRadius / 4},
       {0, 0, 1.001f},
       true,
       0.0225f / 0.0085f},
      {"0.01 from the line, moving into it", {0, 0, 0.99f}, {0, 0, 0.995f}, true, 0.02f / 0.005f},
      {"0.01 from the line, at an angle", {0, 0, 0.99f}, {0.005f, 0, 0.995f}, true, 0.02f / 0.005f},
      {"0.01 from the line, moving away", {0, 0, 0.99f}, {0, 0, 0.985f}, false, 0},
      {"0.01 from the line, moving along it", {0, 0, 0.99f}, {0.01f, 0, 0.99f}, false, 0},
      {"0.01 from the line on its far side, moving into it", {0, 0, 1.01f}, {0, 0, 1.005f}, true, 0.02f / 0.005f},
  };
  for (const Case& k : cases) {
    auto pressed = Ball(k.from);
    ColliderBody moving = Moving(pressed, k.to);
    auto cushion = Cushion({-1, 0, 1}, {1, 0, 1});
    ColliderBody standing = Standing(cushion);
    Collision c;
    ASSERT_EQ(CD::TryGetCollision(moving, standing, c), k.hit) << k.what;
    EXPECT_EQ(c.isColliding, k.hit) << k.what;
    if (!k.hit) continue;
    // The tolerance scales with the time because the value is a quotient of tiny differences
    // between coordinates near 1, where rounding weighs more.
    EXPECT_NEAR(c.timeOfImpact, k.timeOfImpact, 1e-3f * k.timeOfImpact) << k.what;
    // Compared exactly: the ball must be left where it stood, not moved back to the touching
    // position.
    EXPECT_EQ(c.body1.transformAtCollision.position, k.from) << k.what;
    // The nearest point of the line has the ball's own x, also for the angled move.
    EXPECT_NEAR((c.collisionPoint - Vector3(k.from.x, 0, 1)).magnitude(), 0.0f, 1e-5f) << k.what;
  }

  // The centre on the cushion's line: no contact and nothing that is not a number.
  const Collision onLine = CD::GetCollisionSphereLine(cb, cc, {0, 0, 1}, kRadius, {0, 0, 1}, {0.5f, 0, 1.5f},
                                                      {-1, 0, 1}, {1, 0, 1}, {0, 0, 1});
  EXPECT_FALSE(onLine.isColliding);
  // Checked apart from isColliding, since a miss could still carry a time that is not a number and
  // spoil later comparisons.
  EXPECT_FALSE(std::isnan(onLine.timeOfImpact));
}

TEST(CollisionDetectionTest, ACompositeReportsItsEarliestLine) {
  auto composite = std::make_shared<PhysicsBody>();
  auto shape = std::make_shared<CompositeLineShape>();
  // Two lines at the same depth, then a nearer one, placed by the body's pose.
  shape->lines.push_back(LineShape({-1, 0, 0}, {0, 0, 0}));
  shape->lines.push_back(LineShape({0, 0, 0}, {1, 0, 0}));
  // With the body at z = 1 this line lies at z = 0.5 in the world and the first two at z = 1. It
  // is added last, so a search that stopped at the first hit would return the wrong one.
  shape->lines.push_back(LineShape({0.5f, 0, -0.5f}, {1.5f, 0, -0.5f}));
  composite->shape = shape;
  composite->currentTransform.position = {0, 0, 1};
  ColliderBody cc = Standing(composite);

  struct Case {
    const char* what;
    Vector3 from, to;
    bool hit;
    Vector3 contact;
  };
  // The ball at x = 1 would also reach the tip of the second line at z = 1, so the case really has
  // to choose between two hits.
  const Case cases[] = {
      {"the nearer line wins", {1, 0, 0}, {1, 0, 2}, true, {1, 0, 0.5f}},
      {"missing every line", {3, 0, 0}, {3, 0, 2}, false, {}},
  };
  for (const Case& k : cases) {
    auto ball = Ball(k.from);
    ColliderBody cb = Moving(ball, k.to);
    Collision c;
    // The composite is passed first on purpose: the result must still name the sphere as body 1.
    ASSERT_EQ(CD::TryGetCollision(cc, cb, c), k.hit) << k.what;
    if (!k.hit) continue;
    EXPECT_EQ(c.body1.body, ball.get()) << k.what << ": the sphere comes first";
    EXPECT_NEAR((c.collisionPoint - k.contact).magnitude(), 0.0f, 1e-4f)
        << k.what << ": " << c.collisionPoint.ToString(4);
  }
  // A wedge met on both sides at once: of equal times the earlier line is kept.
  auto wedge = std::make_shared<PhysicsBody>();
  // Both legs slope at 45 degrees up to a tip at (0, 1). A ball coming up the middle touches them
  // when its centre is radius * sqrt(2) = 0.0424 below the tip, at z = 0.9576, which is 0.479 of a
  // path of 2.
  auto legs = std::make_shared<CompositeLineShape>();
  legs->lines.push_back(LineShape({-1, 0, 0}, {0, 0, 1}));
  legs->lines.push_back(LineShape({1, 0, 0}, {0, 0, 1}));
  wedge->shape = legs;
  ColliderBody cw = Standing(wedge);
  auto ball = Ball({0, 0, 0});
  ColliderBody cb = Moving(ball, {0, 0, 2});
  Collision left;
  Collision right;
  ASSERT_TRUE(CD::TryGetSphereLineCollision2(cb, cw, legs->lines[0], left));
  ASSERT_TRUE(CD::TryGetSphereLineCollision2(cb, cw, legs->lines[1], right));
  EXPECT_LT(left.collisionPoint.x, 0.0f);
  EXPECT_GT(right.collisionPoint.x, 0.0f);
  // The tie check below means something only if the two times are exactly equal; otherwise it
  // would just show the earlier hit.
  ASSERT_EQ(left.timeOfImpact, right.timeOfImpact) << "a mirrored wedge meets both legs at once";
  Collision tie;
  ASSERT_TRUE(CD::TryGetSphereCompositeLineCollision(cb, cw, tie));
  // The contacts lie on opposite sides of x = 0, so equal points prove that the first leg was
  // kept.
  EXPECT_EQ(tie.collisionPoint, left.collisionPoint);
  EXPECT_NEAR(tie.timeOfImpact, (1 - kRadius * std::sqrt(2.0f)) / 2, 1e-5f);

  auto empty = std::make_shared<PhysicsBody>();
  empty->shape = std::make_shared<CompositeLineShape>();
  ColliderBody ce = Standing(empty);
  // The path runs through the origin, where the empty body stands, so a composite without lines
  // that was taken for a point there would be hit.
  auto atOrigin = Ball({0, 0, -0.01f});
  ColliderBody co = Moving(atOrigin, {0, 0, 0.01f});
  Collision none;
  EXPECT_FALSE(CD::TryGetCollision(co, ce, none)) << "an empty composite is never hit";
}

TEST(CollisionDetectionTest, DispatchPutsTheSphereFirstAndCountsBoxTests) {
  // Earlier tests in the same process have already raised the counters, and the checks below
  // expect exact values.
  CD::stats = {};
  // A marker value that Clear must leave alone, checked at the end of the test.
  CD::stats.sortIterations = 9;
  auto ball = Ball({0, 0, 0});
  auto cushion = Cushion({-1, 0, 1}, {1, 0, 1});
  ColliderBody cb = Moving(ball, {0, 0, 2});
  ColliderBody cc = Standing(cushion);
  Collision c;
  ASSERT_TRUE(CD::TryGetCollision(cc, cb, c));
  EXPECT_EQ(c.body1.body, ball.get());
  EXPECT_EQ(CD::stats.ballLineCheck, 1);

  // Moves from z = -5 to -4, so its box ends far short of the cushion and the pair is dropped
  // before the sweep.
  auto awayBall = Ball({0, 0, -5});
  ColliderBody away = Moving(awayBall, {0, 0, -4});
  EXPECT_FALSE(CD::TryGetCollision(away, cc, c));
  EXPECT_EQ(CD::stats.ballLineAABBFail, 1);
  auto near = Ball({0, 0, 0});
  auto far = Ball({5, 0, 0});
  ColliderBody far1 = Moving(near, {0.1f, 0, 0});
  ColliderBody far2 = Standing(far);
  EXPECT_FALSE(CD::TryGetCollision(far1, far2, c));
  EXPECT_EQ(CD::stats.ballBallAABBFail, 1);
  // Boxes that only touch still count as overlapping.
  auto touching1 = Ball({0, 0, 0});
  // 0.06 is exactly two radii, so the boxes share an edge and the pair passes the box test. It is
  // still no collision because neither ball moves.
  auto touching2 = Ball({0.06f, 0, 0});
  ColliderBody touch1 = Standing(touching1);
  ColliderBody touch2 = Standing(touching2);
  EXPECT_FALSE(CD::TryGetCollision(touch1, touch2, c));
  // Still 1 although two ball pairs were tried: the distant pair above was counted as a box
  // failure and not as a check.
  EXPECT_EQ(CD::stats.ballBallCheck, 1);
  EXPECT_TRUE(AABBBounds::CanCollide(AABBBounds({0, 0, 0}, {1, 0, 1}), AABBBounds({1, 0, 1}, {2, 0, 2})));
  EXPECT_FALSE(AABBBounds::CanCollide(AABBBounds({0, 0, 0}, {1, 0, 1}), AABBBounds({1.01f, 0, 0}, {2, 0, 2})));

  auto other = Cushion({0, 0, 0}, {1, 0, 0});
  ColliderBody co = Standing(other);
  // Set beforehand so that the call has to clear it; a fresh Collision could not show whether a
  // miss resets the result.
  c.isColliding = true;
  EXPECT_FALSE(CD::TryGetCollision(cc, co, c)) << "two lines are not tested";
  EXPECT_FALSE(c.isColliding);
  auto bare = std::make_shared<PhysicsBody>();
  ColliderBody cbare = Standing(bare);
  EXPECT_FALSE(CD::TryGetCollision(cb, cbare, c)) << "a body without a shape never collides";

  CD::stats.Clear();
  EXPECT_EQ(CD::stats.ballLineCheck, 0);
  EXPECT_EQ(CD::stats.ballBallAABBFail, 0);
  EXPECT_EQ(CD::stats.sortIterations, 9) << "Clear keeps the sort count";
}

TEST(CollisionDetectionTest, NonFiniteBodiesTakeNoPartAndAreStoppedWithOneError) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto cushion = Cushion({-1, 0, 1}, {1, 0, 1});
  struct Case {
    const char* what;
    // Gets both the body and its collider, so a case can damage the start of the span, the motion,
    // the shape or only the end pose.
    std::function<void(PhysicsBody& ball, ColliderBody& moving)> spoil;
    const char* errorFrom;
  };
  const Case cases[] = {
      {"a NaN velocity",
       [nan](PhysicsBody& b, ColliderBody&) {
         b.myMotion.velocity = {nan, 0, 1};
       },
       "ball"},
      {"a NaN position", [nan](PhysicsBody& b, ColliderBody&) { b.currentTransform.position.x = nan; }, "ball"},
      {"a NaN next pose", [nan](PhysicsBody&, ColliderBody& m) { m.nextTransform.position.z = nan; }, "ball"},
      {"an infinite radius",
       [](PhysicsBody& b, ColliderBody&) {
         b.GetShape<SphereShape>()->radius = std::numeric_limits<float>::infinity();
       },
       "ball"},
  };
  for (const Case& k : cases) {
    // Made anew for each case, so the count of one error belongs to this case alone.
    engine::LogCapture log;
    auto ball = Ball({0, 0, 0});
    // The ball must be moving first, or the check that it was stopped would prove nothing.
    ball->myMotion.velocity = {0, 0, 2};
    ColliderBody cb = Moving(ball, {0, 0, 2});
    ColliderBody cc = Standing(cushion);
    // Runs after Moving has taken the pose, so the NaN position spoils only the start of the span
    // and leaves the end pose finite.
    k.spoil(*ball, cb);
    Collision c;
    EXPECT_FALSE(CD::TryGetCollision(cb, cc, c)) << k.what;
    EXPECT_FALSE(c.isColliding) << k.what;
    EXPECT_FALSE(ball->myMotion.isMoving()) << k.what << ": the ball is stopped";
    // Asked again, an input that stays unusable is not reported again.
    CD::TryGetCollision(cb, cc, c);
    CD::TryGetCollision(cb, cc, c);
    // Three calls have been made by now, and only the first may log.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << k.what;
    EXPECT_TRUE(log.Contains(std::string("Physics body \"") + k.errorFrom + "\" is stopped")) << k.what;
  }
  engine::LogCapture log;
  auto composite = std::make_shared<PhysicsBody>();
  composite->tag = "rail";
  auto shape = std::make_shared<CompositeLineShape>();
  shape->lines.push_back(LineShape({-1, 0, 1}, {1, 0, 1}));
  // Only the second line is spoiled. The body is reported under its tag, yet the first line must
  // still take part and give the hit.
  shape->lines.push_back(LineShape({-1, 0, nan}, {1, 0, 1}));
  composite->shape = shape;
  auto ball = Ball({0, 0, 0});
  ColliderBody cb = Moving(ball, {0, 0, 2});
  ColliderBody cc = Standing(composite);
  Collision c;
  EXPECT_TRUE(CD::TryGetCollision(cb, cc, c)) << "the finite line is still met";
  EXPECT_TRUE(log.Contains("Physics body \"rail\" is stopped: its line is not finite"));
}

TEST(CollisionDetectionTest, PlaneHelpersFollowTheirFormulas) {
  // The tolerance is 1e-5: a difference of 0.000009 counts as equal, one of 0.00002 does not.
  EXPECT_TRUE(CD::IsEqual(1, 1.000009f));
  EXPECT_FALSE(CD::IsEqual(1, 1.00002f));
  EXPECT_TRUE(CD::IsLessOrEqual(1.000005f, 1));
  EXPECT_TRUE(CD::IsGreaterOrEqual(0.999995f, 1));
  EXPECT_TRUE(CD::IsBetweenInclusive({0, 0, 0}, {1, 0, 1}, {1.000005f, 0, 0.5f}));
  EXPECT_FALSE(CD::IsBetweenInclusive({0, 0, 0}, {1, 0, 1}, {1.0001f, 0, 0.5f}));
  EXPECT_TRUE(CD::IsBetweenInclusive({1, 0, 1}, {0, 0, 0}, {0.5f, 7, 0.5f})) << "height is ignored";

  // The two diagonals of a square of side 2 cross in its middle.
  const Vector3 x = CD::GetIntersectionBetweenLines({0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0});
  EXPECT_EQ(x, Vector3(1, 0, 1));
  // Parallel lines at z = 0 and z = 1. Infinity in every component keeps the result from passing a
  // range test as a real point.
  const Vector3 parallel = CD::GetIntersectionBetweenLines({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1});
  EXPECT_TRUE(std::isinf(parallel.x) && std::isinf(parallel.y) && std::isinf(parallel.z));
  EXPECT_EQ(CD::GetClosestLineApproachToAPoint({0, 0, 1}, {4, 0, 1}, {2, 0, 5}), Vector3(2, 0, 1));
  // The corner (1, 0) drops onto the diagonal halfway along it, which checks a line that follows
  // neither axis.
  EXPECT_EQ(CD::GetClosestLineApproachToAPoint({0, 0, 0}, {1, 0, 1}, {1, 0, 0}), Vector3(0.5f, 0, 0.5f));
  // The point comes back whole, height 2 included.
  EXPECT_EQ(CD::GetClosestLineApproachToAPoint({3, 0, 3}, {3, 0, 3}, {1, 2, 0}), Vector3(1, 2, 0))
      << "a line without length gives the point back";
}

}  // namespace
