#pragma once

#include <memory>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "physics/Shape.h"
#include "physics/scene/ZbPShape.h"

namespace ZbPhysics {

// A cushion made of the segments of the ZbPLineCollider objects below it, at any depth, each
// expressed in this object's orientation relative to its origin. Every read of shape() builds a
// fresh composite from the children as they stand.
class ZbPCompositeLineCollider : public ZbPShape {
 public:
  static constexpr const char* kTypeName = "ZbPhysics.ZbPCompositeLineCollider";

  std::shared_ptr<Shape> shape() override { return CreateShapeForEngine(); }
  std::shared_ptr<Shape> CreateShapeForEngine() override;
  // Appends the segments of the active objects under parent, depth-first in child order.
  void InitializeWorldFromChildren(const engine::Ref<engine::Transform>& parent, CompositeLineShape& composite) const;
  // A blue line for each segment.
  void OnDrawGizmos(DebugDraw& draw) override;
};

}  // namespace ZbPhysics
