/*
 * Builds, fits and draws a ball's sphere, whose authored copy is edited in place.
 */
#include "physics/scene/ZbPSphereCollider.h"

#include <algorithm>

namespace ZbPhysics {

using engine::Quaternion;
using engine::Vector3;

std::shared_ptr<Shape> ZbPSphereCollider::CreateShapeForEngine() {
  auto made = std::make_shared<SphereShape>();
  made->position = Convert(sphere->position);
  made->radius = sphere->radius;
  made->mass = sphere->mass;
  made->isTrigger = sphere->isTrigger;
  return made;
}

void ZbPSphereCollider::SetParamsFromMesh() {
  Vector3 centre;
  Vector3 half;
  if (!MeshWorldBounds(centre, half)) return;
  const engine::Transform& t = *transform();
  // The centre is already a world point, so only the position and rotation are taken off.
  sphere->position = Quaternion::Inverse(t.rotation()) * (centre - t.position());
  // The longest half extent wins: (1, 0.05, 0.05) gives a radius of 1.
  sphere->radius = std::max({half.x, half.y, half.z});
}

void ZbPSphereCollider::OnDrawGizmos(DebugDraw& draw) {
  DebugDrawColorScope keep(draw);
  const engine::Transform& t = *transform();
  draw.color = engine::Color(0, 1, 0, 1);
  draw.DrawWireSphere(t.position() + t.rotation() * sphere->position, sphere->radius);
}

}  // namespace ZbPhysics
