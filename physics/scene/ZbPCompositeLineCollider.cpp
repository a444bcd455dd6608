/*
 * Gathers the line colliders below an object into one composite shape, expressed in that object's
 * own frame, and draws the same shape as a gizmo.
 */
#include "physics/scene/ZbPCompositeLineCollider.h"

#include "engine/GameObject.h"
#include "physics/scene/ZbPLineCollider.h"

namespace ZbPhysics {

using engine::Quaternion;
using engine::Vector3;

std::shared_ptr<Shape> ZbPCompositeLineCollider::CreateShapeForEngine() {
  auto composite = std::make_shared<CompositeLineShape>();
  InitializeWorldFromChildren(transform(), *composite);
  return composite;
}

void ZbPCompositeLineCollider::InitializeWorldFromChildren(const engine::Ref<engine::Transform>& parent,
                                                           CompositeLineShape& composite) const {
  const engine::Transform& own = *transform();
  // Taking away the position and turning by the inverse rotation makes the points local. Without
  // rotation, a point at (1,0,1) seen from an origin at (1,0,0) becomes (0,0,1).
  const Quaternion back = Quaternion::Inverse(own.rotation());
  const Vector3 origin = own.position();
  for (int i = 0; i < parent->childCount(); ++i) {
    const engine::Ref<engine::Transform> child = parent->GetChild(i);
    // Skips the whole subtree, since the recursion below is not reached.
    if (!child->gameObject()->activeSelf()) continue;
    if (const engine::Ref<ZbPLineCollider> segment = child->GetComponent<ZbPLineCollider>()) {
      composite.lines.emplace_back(back * (child->TransformPoint(segment->line->point1) - origin),
                                   back * (child->TransformPoint(segment->line->point2) - origin));
    }
    // Only the parent changes with depth; the frame stays this component's.
    InitializeWorldFromChildren(child, composite);
  }
}

void ZbPCompositeLineCollider::OnDrawGizmos(DebugDraw& draw) {
  DebugDrawColorScope keep(draw);
  const engine::Transform& t = *transform();
  draw.color = engine::Color(0, 0, 1, 1);
  // Builds a new shape on each draw, so edits to the children show at once.
  const auto composite = std::static_pointer_cast<CompositeLineShape>(CreateShapeForEngine());
  for (const LineShape& segment : composite->lines) {
    draw.DrawLine(t.position() + t.rotation() * segment.point1, t.position() + t.rotation() * segment.point2);
  }
}

}  // namespace ZbPhysics
