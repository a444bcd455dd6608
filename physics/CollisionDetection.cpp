#include "physics/CollisionDetection.h"

#include <climits>
#include <cmath>
#include <utility>

#include "engine/math/Quaternion.h"
#include "physics/Finite.h"
#include "physics/MathEx.h"

namespace ZbPhysics {

using engine::Quaternion;
using engine::Vector3;

namespace {

Vector3 Ground(Vector3 v) { return ZbPhysicsVector3Ex::OnGround(v, 0.0f); }

using Internal::IsFinite;
bool Finite(Vector3 v) { return IsFinite(v); }
bool Finite(const PhysicsBody::Transform& t) {
  return Internal::AllFinite(t.position.x, t.position.y, t.position.z, t.rotation.x, t.rotation.y, t.rotation.z,
                             t.rotation.w);
}

// Counters saturate instead of overflowing between two clears.
void Count(int32_t& counter) {
  if (counter < INT32_MAX) ++counter;
}

float RadiusOf(const PhysicsBody* body) {
  if (body == nullptr || !body->shape || body->shape->kind() != Shape::Kind::Sphere) return 0.0f;
  return static_cast<const SphereShape*>(body->shape.get())->radius;
}

// Whether a side may take part: its body, pose, motion and next pose are finite. A side that is
// not is stopped, with one error.
bool Usable(ColliderBody& side) {
  if (!Finite(side.nextTransform)) {
    side.body->StopUnusable("its next pose is not finite");
    return false;
  }
  return side.body->CheckFinite();
}

}  // namespace

CollisionDetection::CollisionStats CollisionDetection::stats;

void CollisionDetection::CollisionStats::Clear() {
  ballBallCheck = 0;
  ballLineCheck = 0;
  ballBallAABBFail = 0;
  ballLineAABBFail = 0;
  sweepItems = 0;
  sweepChecks = 0;
  sweepPotentialCollisions = 0;
}

const CollisionDetection::JumpTable& CollisionDetection::collisionJumpTable() {
  static const JumpTable table = [] {
    JumpTable t{};
    const auto sphere = static_cast<size_t>(Shape::Kind::Sphere);
    t[sphere][static_cast<size_t>(Shape::Kind::Line)] = &CollisionDetection::TryGetSphereLineCollision;
    t[sphere][static_cast<size_t>(Shape::Kind::Sphere)] = &CollisionDetection::TryGetSphereSphereCollision;
    t[sphere][static_cast<size_t>(Shape::Kind::CompositeLine)] =
        &CollisionDetection::TryGetSphereCompositeLineCollision;
    return t;
  }();
  return table;
}

bool CollisionDetection::TryGetCollision(ColliderBody& body1, ColliderBody& body2, Collision& collision) {
  if (body1.body == nullptr || body2.body == nullptr || !body1.body->shape || !body2.body->shape) {
    collision = Collision{};
    return false;
  }
  // Both are asked, so each unusable side is reported.
  const bool usable1 = Usable(body1);
  const bool usable2 = Usable(body2);
  if (!usable1 || !usable2) {
    collision = Collision{};
    return false;
  }
  ColliderBody* first = &body1;
  ColliderBody* second = &body2;
  if (first->body->shape->kind() != Shape::Kind::Sphere) std::swap(first, second);
  const CollisionDetectionAlgorithm test = collisionJumpTable()[static_cast<size_t>(first->body->shape->kind())]
                                                               [static_cast<size_t>(second->body->shape->kind())];
  if (test == nullptr) {
    collision = Collision{};
    return false;
  }
  // Each test clears the collision itself.
  return test(*first, *second, collision);
}

void CollisionDetection::InterpolateRotations(const ColliderBody& body1, const ColliderBody& body2,
                                              Collision& collision) {
  const float t = collision.timeOfImpact;
  if (body1.body != nullptr) {
    collision.body1.transformAtCollision.rotation =
        Quaternion::Slerp(body1.body->currentTransform.rotation, body1.nextTransform.rotation, t);
  }
  if (body2.body != nullptr) {
    collision.body2.transformAtCollision.rotation =
        Quaternion::Slerp(body2.body->currentTransform.rotation, body2.nextTransform.rotation, t);
  }
}

bool CollisionDetection::TryGetSphereSphereCollision(ColliderBody& cb1, ColliderBody& cb2, Collision& collision) {
  const float r1 = RadiusOf(cb1.body);
  const float r2 = RadiusOf(cb2.body);
  const Vector3 s1Start = Ground(cb1.body->currentTransform.position);
  const Vector3 s1End = Ground(cb1.nextTransform.position);
  const Vector3 s2Start = Ground(cb2.body->currentTransform.position);
  const Vector3 s2End = Ground(cb2.nextTransform.position);
  if (!AABBBounds::CanCollide(AABBBounds(s1Start, s1End, r1), AABBBounds(s2Start, s2End, r2))) {
    collision = Collision{};
    Count(stats.ballBallAABBFail);
    return false;
  }
  Count(stats.ballBallCheck);
  const bool hit = TryGetSphereSphereCollision(cb1.body, cb2.body, s1Start, s1End, r1, s2Start, s2End, r2, collision);
  if (hit) InterpolateRotations(cb1, cb2, collision);
  return hit;
}

bool CollisionDetection::TryGetSphereSphereCollision(PhysicsBody* body1, PhysicsBody* body2, Vector3 s1Start,
                                                     Vector3 s1End, float r1, Vector3 s2Start, Vector3 s2End, float r2,
                                                     Collision& collision) {
  collision = Collision{};
  const Vector3 d = s2Start - s1Start;
  // The movement of sphere 1 as seen from sphere 2.
  const Vector3 m = (s1End - s1Start) - (s2End - s2Start);
  const float length = m.magnitude();
  // Without a movement of one against the other (its direction n would be zero, and so the
  // projection p below) they do not meet in the span: resting balls end here.
  if (!(length > Vector3::kEpsilon) && IsFinite(d)) return false;
  const Vector3 n = m.normalized();
  const float distance = d.magnitude();
  const float radii = r1 + r2;
  if (distance - radii > length) return false;
  const float p = Vector3::Dot(d, n);
  if (p <= 0.0f) return false;
  const float f = distance * distance - p * p;
  const float radii2 = radii * radii;
  if (f >= radii2 || radii2 - f < 0.0f) return false;
  const float travel = p - std::sqrt(radii2 - f);
  if (length < travel) return false;
  // Spheres that already overlap at the start give a negative t (their touching poses lie behind
  // the start) and are reported with |t|; a contact beyond the span was refused above.
  const float t = length == 0.0f ? 0.0f : travel / length;

  // Collision::indentity() written into the record already cleared.
  collision.body1.transformAtCollision.rotation = Quaternion::identity();
  collision.body1.transformResolution.rotation = Quaternion::identity();
  collision.body2.transformAtCollision.rotation = Quaternion::identity();
  collision.body2.transformResolution.rotation = Quaternion::identity();
  collision.isColliding = true;
  collision.body1.body = body1;
  collision.body2.body = body2;
  // Poses behind the start are not taken: the pair is resolved where it stands.
  const float at = t > 0.0f ? t : 0.0f;
  collision.body1.transformAtCollision.position = s1Start + (s1End - s1Start) * at;
  collision.body2.transformAtCollision.position = s2Start + (s2End - s2Start) * at;
  const Vector3 p1 = collision.body1.transformAtCollision.position;
  const Vector3 p2 = collision.body2.transformAtCollision.position;
  collision.collisionPoint = p1 + (p2 - p1).normalized() * r1;
  collision.timeOfImpact = std::fabs(t);
  collision.SetMotionsBeforeCollisions();
  return true;
}

bool CollisionDetection::TryGetSphereLineCollision(ColliderBody& body1, ColliderBody& body2, Collision& collision) {
  collision = Collision{};
  if (body2.body->shape->kind() != Shape::Kind::Line) return false;
  return TryGetSphereLineCollision2(body1, body2, *static_cast<const LineShape*>(body2.body->shape.get()), collision);
}

bool CollisionDetection::SphereAgainstPoint(const ColliderBody& sphere, const ColliderBody& line, Vector3 start,
                                            Vector3 end, float radius, Vector3 point, Collision& collision) {
  return TryGetSphereSphereCollision(sphere.body, line.body, start, end, radius, point, point, 0.0f, collision);
}

bool CollisionDetection::TryGetSphereLineCollision2(ColliderBody& body1, ColliderBody& body2,
                                                    const LineShape& lineShape, Collision& collision) {
  if (body1.body->shape->kind() != Shape::Kind::Sphere) {
    collision = Collision{};
    return false;
  }
  const auto& sphere = *static_cast<const SphereShape*>(body1.body->shape.get());
  const Vector3 s0 = Ground(body1.body->currentTransform.TransformLocalToWorld(sphere.position));
  const Vector3 s1 = Ground(body1.nextTransform.rotation * sphere.position + body1.nextTransform.position);
  return SphereLineTest(body1, body2, lineShape, s0, s1, sphere.radius, collision);
}

bool CollisionDetection::SphereLineTest(ColliderBody& body1, ColliderBody& body2, const LineShape& lineShape,
                                        Vector3 s0, Vector3 s1, float radius, Collision& collision) {
  collision = Collision{};
  const Vector3 p1 = Ground(body2.body->currentTransform.TransformLocalToWorld(lineShape.point1));
  const Vector3 p2 = Ground(body2.body->currentTransform.TransformLocalToWorld(lineShape.point2));
  if (!Finite(p1) || !Finite(p2)) {
    body2.body->StopUnusable("its line is not finite");
    return false;
  }
  if (!AABBBounds::CanCollide(AABBBounds(p1, p2), AABBBounds(s0, s1, radius))) {
    Count(stats.ballLineAABBFail);
    return false;
  }
  Count(stats.ballLineCheck);

  const float dx = p2.x - p1.x;
  const float dz = p2.z - p1.z;
  if (IsEqual(dx * dx + dz * dz, 0.0f)) {
    // A segment without length has no direction: it is met as its end point.
    SphereAgainstPoint(body1, body2, s0, s1, radius, p1, collision);
  } else {
    const Vector3 intersection = GetIntersectionBetweenLines(p1, p2, s0, s1);
    if (std::isinf(intersection.x) || std::isinf(intersection.z)) {
      // Parallel or without movement: never reported.
      return false;
    }
    const Vector3 a = GetClosestLineApproachToAPoint(p1, p2, s0);
    const Vector3 b = GetClosestLineApproachToAPoint(p1, p2, s1);
    const Vector3 c = GetClosestLineApproachToAPoint(s0, s1, p1);
    const Vector3 e = GetClosestLineApproachToAPoint(s0, s1, p2);
    const bool reachesLine = (IsBetweenInclusive(p1, p2, intersection) && IsBetweenInclusive(s0, s1, intersection)) ||
                             (IsBetweenInclusive(p1, p2, b) && (s1 - b).magnitude() <= radius) ||
                             (IsBetweenInclusive(s0, s1, c) && (p1 - c).magnitude() <= radius) ||
                             (IsBetweenInclusive(s0, s1, e) && (p2 - e).magnitude() <= radius);
    if (reachesLine) {
      collision = GetCollisionSphereLine(body1, body2, intersection, radius, s0, s1, p1, p2, a);
    } else if (!SphereAgainstPoint(body1, body2, s0, s1, radius, p2, collision)) {
      SphereAgainstPoint(body1, body2, s0, s1, radius, p1, collision);
    }
  }
  if (collision.isColliding) {
    InterpolateRotations(body1, body2, collision);
    collision.SetMotionsBeforeCollisions();
  }
  return collision.isColliding;
}

Collision CollisionDetection::GetCollisionSphereLine(const ColliderBody& sphere, const ColliderBody& line,
                                                     Vector3 movementIntersection, float radius, Vector3 sphereStart,
                                                     Vector3 sphereEnd, Vector3 lineStart, Vector3 lineEnd,
                                                     Vector3 closestPointOnLineToStartMove) {
  const float toIntersection = (movementIntersection - sphereStart).magnitude();
  const float toLine = (closestPointOnLineToStartMove - sphereStart).magnitude();
  // A centre that starts on the cushion's line has no touching position on the path.
  if (IsEqual(toLine, 0.0f)) return Collision{};
  const Vector3 path = sphereEnd - sphereStart;
  const Vector3 n = path.normalized();
  // A ball within a radius of the cushion's line that moves away from it (or along it) does not
  // meet it: its touching position would lie on the line's far side.
  if (Vector3::Dot(closestPointOnLineToStartMove - sphereStart, n) <= 0.0f) return Collision{};
  // The centre where it is one radius from the cushion's line, and the touched point.
  const Vector3 touching = movementIntersection - n * (toIntersection * radius / toLine);
  const Vector3 contact = GetClosestLineApproachToAPoint(lineStart, lineEnd, touching);
  if (IsBetweenInclusive(lineStart, lineEnd, contact)) {
    // Signed: negative when the touching position lies behind the start (the ball already
    // overlaps the cushion). Touching only after the end of the span is no collision of it; one
    // behind the start is, reported as its distance in spans.
    const float along =
        path.sqrMagnitude() < 1e-10f ? 0.0f : Vector3::Dot(touching - sphereStart, n) / path.magnitude();
    if (along > 1.0f) return Collision{};
    const float timeOfImpact = std::fabs(along);
    Collision result = Collision::indentity();
    result.body1.body = sphere.body;
    // Behind the start the ball is resolved where it stands, against the nearest point of the line.
    result.body1.transformAtCollision.position = along < 0.0f ? sphereStart : touching;
    result.body2.body = line.body;
    result.body2.transformAtCollision.position = line.body->currentTransform.position;
    result.collisionPoint = along < 0.0f ? closestPointOnLineToStartMove : contact;
    result.timeOfImpact = timeOfImpact;
    result.body1.motionBeforeCollision = sphere.body->myMotion;
    result.body2.motionBeforeCollision = line.body->myMotion;
    return result;
  }
  // Past the segment's end: the end point on the contact's side, as a point.
  const Vector3 end = Vector3::Dot(lineEnd - lineStart, contact - lineStart) > 0.0f ? lineEnd : lineStart;
  Collision result;
  SphereAgainstPoint(sphere, line, sphereStart, sphereEnd, radius, end, result);
  return result;
}

bool CollisionDetection::TryGetSphereCompositeLineCollision(ColliderBody& body1, ColliderBody& body2,
                                                            Collision& collision) {
  collision = Collision{};
  if (body1.body->shape->kind() != Shape::Kind::Sphere || body2.body->shape->kind() != Shape::Kind::CompositeLine) {
    return false;
  }
  const auto& composite = *static_cast<const CompositeLineShape*>(body2.body->shape.get());
  if (!AABBBounds::CanCollide(composite.GetBounds(body2.body->currentTransform, body2.nextTransform), body1.bounds())) {
    Count(stats.ballLineAABBFail);
    return false;
  }
  const auto& sphere = *static_cast<const SphereShape*>(body1.body->shape.get());
  const Vector3 s0 = Ground(body1.body->currentTransform.TransformLocalToWorld(sphere.position));
  const Vector3 s1 = Ground(body1.nextTransform.rotation * sphere.position + body1.nextTransform.position);
  bool any = false;
  Collision hit;
  for (const LineShape& line : composite.lines) {
    if (!SphereLineTest(body1, body2, line, s0, s1, sphere.radius, hit)) continue;
    if (!any || hit.timeOfImpact < collision.timeOfImpact) {
      collision = hit;
      any = true;
    }
  }
  return any;
}

Vector3 CollisionDetection::GetIntersectionBetweenLines(Vector3 p1Line1, Vector3 p2Line1, Vector3 p1Line2,
                                                        Vector3 p2Line2) {
  const float a1 = p2Line1.z - p1Line1.z;
  const float b1 = p1Line1.x - p2Line1.x;
  const float c1 = p1Line1.x * a1 + p1Line1.z * b1;
  const float a2 = p2Line2.z - p1Line2.z;
  const float b2 = p1Line2.x - p2Line2.x;
  const float c2 = p1Line2.x * a2 + p1Line2.z * b2;
  const float det = a1 * b2 - b1 * a2;
  if (IsEqual(det, 0.0f)) return Vector3::positiveInfinity();
  return {(c1 * b2 - b1 * c2) / det, 0.0f, (a1 * c2 - c1 * a2) / det};
}

Vector3 CollisionDetection::GetClosestLineApproachToAPoint(Vector3 p1Line1, Vector3 p2Line1, Vector3 point) {
  const float a = p2Line1.z - p1Line1.z;
  const float b = p1Line1.x - p2Line1.x;
  const float length2 = a * a + b * b;
  if (IsEqual(length2, 0.0f)) return point;
  const float c1 = p1Line1.x * a + p1Line1.z * b;
  const float c2 = a * point.z - b * point.x;
  return {(a * c1 - b * c2) / length2, 0.0f, (a * c2 + b * c1) / length2};
}

bool CollisionDetection::IsEqual(float a, float b) { return std::fabs(a - b) < epsilon; }

bool CollisionDetection::IsBetweenInclusive(Vector3 start, Vector3 end, Vector3 point) {
  using Internal::MathEx;
  return IsGreaterOrEqual(point.x, MathEx::Min(start.x, end.x)) &&
         IsLessOrEqual(point.x, MathEx::Max(start.x, end.x)) &&
         IsGreaterOrEqual(point.z, MathEx::Min(start.z, end.z)) && IsLessOrEqual(point.z, MathEx::Max(start.z, end.z));
}

}  // namespace ZbPhysics
