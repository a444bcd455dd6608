/*
 * Turns an authored local segment into an engine line, fits it to the object's mesh and draws it
 * in world space.
 */
#include "physics/scene/ZbPLineCollider.h"

#include <cmath>

namespace ZbPhysics {

using engine::Quaternion;
using engine::Vector3;

std::shared_ptr<Shape> ZbPLineCollider::CreateShapeForEngine() {
  return std::make_shared<LineShape>(Convert(line->point1), Convert(line->point2));
}

void ZbPLineCollider::SetParamsFromMesh() {
  Vector3 centre;
  Vector3 half;
  if (!MeshWorldBounds(centre, half)) return;
  const Quaternion back = Quaternion::Inverse(transform()->rotation());
  const Vector3 e = back * half;
  const Vector3 m = back * (half * -1.0f);
  Vector3 p1;
  Vector3 p2;
  // Ties go to x, then y. Only the chosen component is written, so an unrotated half size of (1,
  // 0.05, 0.05) gives (-1, 0, 0) to (1, 0, 0).
  if (std::fabs(e.x) >= std::fabs(e.y) && std::fabs(e.x) >= std::fabs(e.z)) {
    p1.x = m.x;
    p2.x = e.x;
  } else if (std::fabs(e.y) >= std::fabs(e.z)) {
    p1.y = m.y;
    p2.y = e.y;
  } else {
    p1.z = m.z;
    p2.z = e.z;
  }
  line->point1 = p1;
  line->point2 = p2;
}

void ZbPLineCollider::OnDrawGizmos(DebugDraw& draw) {
  DebugDrawColorScope keep(draw);
  const engine::Transform& t = *transform();
  draw.color = engine::Color(0, 1, 0, 1);
  draw.DrawLine(t.TransformPoint(line->point1), t.TransformPoint(line->point2));
}

}  // namespace ZbPhysics
