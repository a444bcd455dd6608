/*
 * Computes the ground boxes that the broad phase sorts and compares, along with the fallbacks for
 * shapes that lack a measure. Poses are turned into world points and then flattened, with world z
 * stored as the box's y. Only the sphere's box covers both the current and the next pose; lines
 * and composites use the current one.
 */
#include "physics/Shape.h"

#include "engine/Log.h"

namespace ZbPhysics {

namespace {
float Min(float a, float b) { return a < b ? a : b; }
float Max(float a, float b) { return a > b ? a : b; }
}  // namespace

float Shape::SilhouetteArea(engine::Vector3) const { return 0.0f; }

float Shape::GetDistanceToSurface(engine::Vector3) const { return 0.0f; }

// A shape class without its own override gets a zero box, whatever its pose.
AABBBounds Shape::GetBounds(const PhysicsBody::Transform&, const PhysicsBody::Transform&) const { return {}; }

float SphereShape::SilhouetteArea(engine::Vector3) const {
  engine::Log::Error("SphereShape.SilhouetteArea is not implemented");
  return 0.0f;
}

AABBBounds SphereShape::GetBounds(const PhysicsBody::Transform& currentTransform,
                                  const PhysicsBody::Transform& nextTransform) const {
  return AABBBounds(currentTransform.position, nextTransform.position, radius);
}

AABBBounds LineShape::GetBounds(const PhysicsBody::Transform& currentTransform, const PhysicsBody::Transform&) const {
  return AABBBounds(currentTransform.TransformLocalToWorld(point1), currentTransform.TransformLocalToWorld(point2));
}

AABBBounds CompositeLineShape::GetBounds(const PhysicsBody::Transform& currentTransform,
                                         const PhysicsBody::Transform&) const {
  AABBBounds box;
  bool first = true;
  for (const LineShape& line : lines) {
    const engine::Vector3 a = currentTransform.TransformLocalToWorld(line.point1);
    const engine::Vector3 b = currentTransform.TransformLocalToWorld(line.point2);
    // The first segment sets the box outright. Merging it into the zero box would pull the world
    // origin in: points with x from 1 to 4 would give 0 to 4.
    if (first) {
      box = AABBBounds(a, b);
      first = false;
      continue;
    }
    box.bottomLeftBound.x = Min(Min(a.x, b.x), box.bottomLeftBound.x);
    box.bottomLeftBound.y = Min(Min(a.z, b.z), box.bottomLeftBound.y);
    box.topRightBound.x = Max(Max(a.x, b.x), box.topRightBound.x);
    box.topRightBound.y = Max(Max(a.z, b.z), box.topRightBound.y);
  }
  return box;
}

}  // namespace ZbPhysics
