#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "physics/Shape.h"
#include "physics/scene/DebugDraw.h"

namespace ZbPhysics {

// The geometry a scene object gives the physics world. The base gives none.
class ZbPShape : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ZbPhysics.ZbPShape";

  // The engine shape to use for this object.
  virtual std::shared_ptr<Shape> shape() { return nullptr; }
  // A new engine shape built from the authored one.
  virtual std::shared_ptr<Shape> CreateShapeForEngine() { return nullptr; }
  // Draws the shape into the developer overlay (the colour in force is kept).
  virtual void OnDrawGizmos(DebugDraw& /*draw*/) {}

 protected:
  // A point of this object's local frame, scaled, rotated back into its orientation and relative
  // to its origin: the form a body posed at the object's position and rotation expects.
  engine::Vector3 Convert(engine::Vector3 localPoint) const;
  // The world box of the object's mesh (centre, half size); false without a mesh renderer.
  bool MeshWorldBounds(engine::Vector3& centre, engine::Vector3& halfSize) const;
};

}  // namespace ZbPhysics
