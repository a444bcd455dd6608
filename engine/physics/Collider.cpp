#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

float MaxAbs(Vector3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }

}  // namespace

const PhysicMaterial& Collider::material() const {
  static const PhysicMaterial defaultMaterial;
  return sharedMaterial ? *sharedMaterial : defaultMaterial;
}

void Collider::OnEnable() {
  auto& all = detail::PhysicsColliders();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Collider::OnDisable() { std::erase(detail::PhysicsColliders(), this); }

bool PlaneCollider::ContactWithSphere(Vector3 centre, float radius, ContactPoint& contact) const {
  const Vector3 normal = transform()->up().normalized();
  const Vector3 origin = transform()->position();
  const float distance = Vector3::Dot(centre - origin, normal);
  if (distance >= radius) return false;
  contact.normal = normal;
  contact.point = centre - normal * distance;
  contact.depth = radius - distance;
  return true;
}

bool BoxCollider::ContactWithSphere(Vector3 centre, float radius, ContactPoint& contact) const {
  const Vector3 scale = transform()->lossyScale();
  const Vector3 half = Vector3::Scale(size, scale) * 0.5f;
  const Vector3 mid = transform()->position() + Vector3::Scale(center, scale);
  const Vector3 lo{mid.x - std::fabs(half.x), mid.y - std::fabs(half.y), mid.z - std::fabs(half.z)};
  const Vector3 hi{mid.x + std::fabs(half.x), mid.y + std::fabs(half.y), mid.z + std::fabs(half.z)};
  const Vector3 closest = Vector3::Min(Vector3::Max(centre, lo), hi);
  const Vector3 offset = centre - closest;
  const float distance = offset.magnitude();
  if (distance > Vector3::kEpsilon) {
    if (distance >= radius) return false;
    contact.normal = offset / distance;
    contact.point = closest;
    contact.depth = radius - distance;
    return true;
  }
  // The centre is inside the box: out through the nearest face.
  const float gaps[6] = {centre.x - lo.x, hi.x - centre.x, centre.y - lo.y,
                         hi.y - centre.y, centre.z - lo.z, hi.z - centre.z};
  const Vector3 normals[6] = {Vector3::left(), Vector3::right(), Vector3::down(),
                              Vector3::up(),   Vector3::back(),  Vector3::forward()};
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (gaps[i] < gaps[best]) best = i;
  }
  contact.normal = normals[best];
  contact.point = centre + normals[best] * gaps[best];
  contact.depth = gaps[best] + radius;
  return true;
}

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center); }

float SphereCollider::worldRadius() const { return radius * MaxAbs(transform()->lossyScale()); }

bool SphereCollider::ContactWithSphere(Vector3 centre, float otherRadius, ContactPoint& contact) const {
  const Vector3 mine = worldCenter();
  const float reach = worldRadius() + otherRadius;
  const Vector3 offset = centre - mine;
  const float distance = offset.magnitude();
  if (distance >= reach) return false;
  contact.normal = distance > Vector3::kEpsilon ? offset / distance : Vector3::up();
  contact.point = mine + contact.normal * worldRadius();
  contact.depth = reach - distance;
  return true;
}

}  // namespace engine
