#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "physics/AABBBounds.h"
#include "physics/PhysicsBody.h"

namespace ZbPhysics {

// The geometry of a body. The narrow phase picks its test by kind().
class Shape {
 public:
  enum class Kind { Base, Sphere, Line, CompositeLine };

  // Kept for callers; the engine does not read it.
  bool isTrigger = false;
  float mass = 1.0f;
  // Inactive shapes take no part in stepping, the broad phase or sphere casts.
  bool isActive = true;

  Shape() = default;
  virtual ~Shape() = default;

  // Fixed by the shape's class; read on every test of the narrow phase, so it is stored.
  Kind kind() const { return kind_; }
  virtual float SilhouetteArea(engine::Vector3 viewDirection) const;
  virtual float MomentOfInertiaWithoutMass() const { return 0.0f; }
  float MomentOfInertia() const { return MomentOfInertiaWithoutMass() * mass; }
  virtual float GetDistanceToSurface(engine::Vector3 hitPoint) const;
  // The ground box swept between the two poses.
  virtual AABBBounds GetBounds(const PhysicsBody::Transform& currentTransform,
                               const PhysicsBody::Transform& nextTransform) const;

 protected:
  explicit Shape(Kind kind) : kind_(kind) {}

 private:
  Kind kind_ = Kind::Base;
};

class SphereShape : public Shape {
 public:
  float radius = 0.0f;
  // The centre in the body's frame; only the sphere-against-line test places the centre with it.
  engine::Vector3 position;

  SphereShape() : Shape(Kind::Sphere) {}

  // Not implemented: logs an error and gives 0.
  float SilhouetteArea(engine::Vector3 viewDirection) const override;
  float MomentOfInertiaWithoutMass() const override { return radius * (radius * 2.0f) / 5.0f; }
  // The radius, wherever the point.
  float GetDistanceToSurface(engine::Vector3) const override { return radius; }
  // Both positions of the body grown by the radius.
  AABBBounds GetBounds(const PhysicsBody::Transform& currentTransform,
                       const PhysicsBody::Transform& nextTransform) const override;
};

class LineShape : public Shape {
 public:
  // End points in the body's frame.
  engine::Vector3 point1;
  engine::Vector3 point2;

  LineShape() : Shape(Kind::Line) {}
  LineShape(engine::Vector3 p1, engine::Vector3 p2) : Shape(Kind::Line), point1(p1), point2(p2) {}

  // The end points placed by the current pose (the next one is ignored).
  AABBBounds GetBounds(const PhysicsBody::Transform& currentTransform,
                       const PhysicsBody::Transform& nextTransform) const override;
};

// A chain of segments (a cushion); only the composite's own mass and isActive are read.
class CompositeLineShape : public Shape {
 public:
  std::vector<LineShape> lines;

  CompositeLineShape() : Shape(Kind::CompositeLine) {}

  // Every end point placed by the current pose; all zero without lines.
  AABBBounds GetBounds(const PhysicsBody::Transform& currentTransform,
                       const PhysicsBody::Transform& nextTransform) const override;
};

}  // namespace ZbPhysics
