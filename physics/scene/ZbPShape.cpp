/*
 * Supplies the two geometry helpers the colliders build on, one for points and one for mesh
 * extents.
 */
#include "physics/scene/ZbPShape.h"

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"

namespace ZbPhysics {

using engine::Quaternion;
using engine::Vector3;

Vector3 ZbPShape::Convert(Vector3 localPoint) const {
  const engine::Transform& t = *transform();
  // Taking off the position and undoing the rotation leaves the scale in: under a scale of 2, (1,
  // 0, 0) becomes (2, 0, 0).
  return Quaternion::Inverse(t.rotation()) * (t.TransformPoint(localPoint) - t.position());
}

bool ZbPShape::MeshWorldBounds(Vector3& centre, Vector3& halfSize) const {
  const engine::Ref<engine::MeshFilter> filter = GetComponent<engine::MeshFilter>();
  if (!GetComponent<engine::Renderer>() || !filter || !filter->sharedMesh || filter->sharedMesh->vertices.empty()) {
    return false;
  }
  const engine::Transform& t = *transform();
  // Seeding from a real vertex keeps the origin out of the box, hence the check for an empty mesh
  // above.
  Vector3 low = t.TransformPoint(filter->sharedMesh->vertices.front());
  Vector3 high = low;
  for (const Vector3& v : filter->sharedMesh->vertices) {
    const Vector3 p = t.TransformPoint(v);
    low = Vector3::Min(low, p);
    high = Vector3::Max(high, p);
  }
  centre = (low + high) * 0.5f;
  halfSize = (high - low) * 0.5f;
  return true;
}

}  // namespace ZbPhysics
