#pragma once

#include <cmath>
#include <string>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box given by its centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  void SetSize(Vector3 s) { extents = s * 0.5f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 mn, Vector3 mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  void SetMin(Vector3 mn) { SetMinMax(mn, max()); }
  void SetMax(Vector3 mx) { SetMinMax(min(), mx); }

  // Grows to include the point or box.
  void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
  }
  // Grows the size by amount on every axis.
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  void Expand(Vector3 amount) { extents += amount * 0.5f; }

  // Faces included.
  bool Contains(Vector3 p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
  }
  // Touching faces count.
  bool Intersects(const Bounds& b) const {
    Vector3 amn = min(), amx = max(), bmn = b.min(), bmx = b.max();
    return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y && amn.z <= bmx.z && amx.z >= bmn.z;
  }
  // The point of the box nearest to p (p itself when inside).
  Vector3 ClosestPoint(Vector3 p) const {
    Vector3 mn = min(), mx = max();
    return {Mathf::Clamp(p.x, mn.x, mx.x), Mathf::Clamp(p.y, mn.y, mx.y), Mathf::Clamp(p.z, mn.z, mx.z)};
  }
  float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

  // Slab test. distance is where the ray enters the box (0 when it starts inside).
  bool IntersectRay(const Ray& ray, float& distance) const {
    Vector3 mn = min(), mx = max();
    float tMin = 0.0f;
    float tMax = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
      float o = ray.origin[axis], d = ray.direction[axis];
      if (std::fabs(d) < 1e-12f) {
        if (o < mn[axis] || o > mx[axis]) {
          distance = 0.0f;
          return false;
        }
        continue;
      }
      float t1 = (mn[axis] - o) / d;
      float t2 = (mx[axis] - o) / d;
      if (t1 > t2) std::swap(t1, t2);
      tMin = Mathf::Max(tMin, t1);
      tMax = Mathf::Min(tMax, t2);
      if (tMin > tMax) {
        distance = 0.0f;
        return false;
      }
    }
    distance = tMin;
    return true;
  }
  bool IntersectRay(const Ray& ray) const {
    float d;
    return IntersectRay(ray, d);
  }

  friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
  friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

  std::string ToString(int decimals = 2) const {
    return "Center: " + center.ToString(decimals) + ", Extents: " + extents.ToString(decimals);
  }
};

}  // namespace engine
