#pragma once

#include <memory>

#include "physics/Shape.h"
#include "physics/scene/ZbPShape.h"

namespace ZbPhysics {

// One cushion segment, its end points in this object's local frame. The body and this
// component share the authored line.
class ZbPLineCollider : public ZbPShape {
 public:
  static constexpr const char* kTypeName = "ZbPhysics.ZbPLineCollider";

  std::shared_ptr<LineShape> line = std::make_shared<LineShape>();

  std::shared_ptr<Shape> shape() override { return line; }
  // A new line with both end points converted.
  std::shared_ptr<Shape> CreateShapeForEngine() override;
  engine::Vector3 TransformLinePoint(engine::Vector3 linePoint) const { return Convert(linePoint); }
  // The segment along the mesh's longest local axis, end to end through the origin; nothing
  // without a mesh renderer.
  void SetParamsFromMesh();
  // A green line between the end points' world positions.
  void OnDrawGizmos(DebugDraw& draw) override;
};

}  // namespace ZbPhysics
