#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"
#include "physics/AABBBounds.h"
#include "physics/Collision.h"
#include "physics/Shape.h"

namespace ZbPhysics {

// The narrow phase: whether two bodies meet while each moves in a straight line from its
// current pose to its next pose, when (the time of impact, a fraction of the span), where each
// is then and where they touch. Everything is worked out in the ground plane (y = 0).
//
// Beyond the plain formulas: a contact after the end of the span (a time of impact above 1) is
// no collision of this span; a sphere whose centre starts on a cushion's line has no defined
// contact and reports none; a segment of zero length is met as its end point; and a body whose
// pose, motion or shape is not finite takes no part: it is stopped and one error is logged.
class CollisionDetection {
 public:
  using AABBBounds = ZbPhysics::AABBBounds;

  // Counters of the tests (process-wide, unsynchronised).
  struct CollisionStats {
    int32_t ballBallCheck = 0;
    int32_t ballLineCheck = 0;
    int32_t ballBallAABBFail = 0;
    int32_t ballLineAABBFail = 0;
    int32_t sweepItems = 0;
    int32_t sweepChecks = 0;
    int32_t sortIterations = 0;
    int32_t sweepPotentialCollisions = 0;

    // Zeroes all but sortIterations, which every sweep overwrites.
    void Clear();
  };

  using CollisionDetectionAlgorithm = bool (*)(ColliderBody& body1, ColliderBody& body2, Collision& collision);
  using JumpTable = std::array<std::array<CollisionDetectionAlgorithm, 4>, 4>;

  static constexpr float epsilon = 1e-5f;
  static CollisionStats stats;

  // The test for each pair of shape kinds (first index the first body's); null where none.
  static const JumpTable& collisionJumpTable();

  // Puts the sphere first and picks the test by the other shape; false and a cleared collision
  // on a miss.
  static bool TryGetCollision(ColliderBody& body1, ColliderBody& body2, Collision& collision);

  static bool TryGetSphereSphereCollision(ColliderBody& cb1, ColliderBody& cb2, Collision& collision);
  // Moving circles: s1Start to s1End against s2Start to s2End.
  static bool TryGetSphereSphereCollision(PhysicsBody* body1, PhysicsBody* body2, engine::Vector3 s1Start,
                                          engine::Vector3 s1End, float r1, engine::Vector3 s2Start,
                                          engine::Vector3 s2End, float r2, Collision& collision);
  // The line is body2's LineShape.
  static bool TryGetSphereLineCollision(ColliderBody& body1, ColliderBody& body2, Collision& collision);
  static bool TryGetSphereLineCollision2(ColliderBody& body1, ColliderBody& body2, const LineShape& lineShape,
                                         Collision& collision);
  // The contact on the segment once the path is known to reach it.
  static Collision GetCollisionSphereLine(const ColliderBody& sphere, const ColliderBody& line,
                                          engine::Vector3 movementIntersection, float radius,
                                          engine::Vector3 sphereStart, engine::Vector3 sphereEnd,
                                          engine::Vector3 lineStart, engine::Vector3 lineEnd,
                                          engine::Vector3 closestPointOnLineToStartMove);
  // The earliest hit of the composite's lines.
  static bool TryGetSphereCompositeLineCollision(ColliderBody& body1, ColliderBody& body2, Collision& collision);

  // The intersection of the infinite lines p1-p2 and q1-q2; every component +infinity when they
  // are parallel.
  static engine::Vector3 GetIntersectionBetweenLines(engine::Vector3 p1Line1, engine::Vector3 p2Line1,
                                                     engine::Vector3 p1Line2, engine::Vector3 p2Line2);
  // The foot of point on the infinite line p1-p2; the point itself when p1 and p2 coincide.
  static engine::Vector3 GetClosestLineApproachToAPoint(engine::Vector3 p1Line1, engine::Vector3 p2Line1,
                                                        engine::Vector3 point);
  static bool IsEqual(float a, float b);
  static bool IsLessOrEqual(float a, float b) { return a < b || IsEqual(a, b); }
  static bool IsGreaterOrEqual(float a, float b) { return a > b || IsEqual(a, b); }
  // point within the box of start and end, x and z, with the epsilon compares.
  static bool IsBetweenInclusive(engine::Vector3 start, engine::Vector3 end, engine::Vector3 point);

 private:
  // The segment test from the sphere's path on: box, reach conditions, contact or end points.
  static bool SphereLineTest(ColliderBody& body1, ColliderBody& body2, const LineShape& lineShape, engine::Vector3 s0,
                             engine::Vector3 s1, float radius, Collision& collision);
  // The sweep of a sphere against a standing point of radius 0.
  static bool SphereAgainstPoint(const ColliderBody& sphere, const ColliderBody& line, engine::Vector3 start,
                                 engine::Vector3 end, float radius, engine::Vector3 point, Collision& collision);
  static void InterpolateRotations(const ColliderBody& body1, const ColliderBody& body2, Collision& collision);
};

}  // namespace ZbPhysics
