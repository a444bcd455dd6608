#pragma once

#include <memory>

#include "physics/Shape.h"
#include "physics/scene/ZbPShape.h"

namespace ZbPhysics {

// A ball's sphere. The body and this component share the authored sphere, so later edits of it
// reach the body.
class ZbPSphereCollider : public ZbPShape {
 public:
  static constexpr const char* kTypeName = "ZbPhysics.ZbPSphereCollider";

  std::shared_ptr<SphereShape> sphere = std::make_shared<SphereShape>();

  std::shared_ptr<Shape> shape() override { return sphere; }
  // A new sphere: the centre converted, radius, mass and trigger flag copied.
  std::shared_ptr<Shape> CreateShapeForEngine() override;
  // Centre and radius from the mesh's world box; nothing without a mesh renderer.
  void SetParamsFromMesh();
  // A green wire sphere at the centre.
  void OnDrawGizmos(DebugDraw& draw) override;
};

}  // namespace ZbPhysics
