#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace ZbPhysics {

// A box in the ground plane: x from the world x, y from the world z. Touching boxes overlap.
struct AABBBounds {
  engine::Vector2 bottomLeftBound;
  engine::Vector2 topRightBound;

  AABBBounds() = default;
  AABBBounds(engine::Vector2 bottomLeft, engine::Vector2 topRight)
      : bottomLeftBound(bottomLeft), topRightBound(topRight) {}
  // The box of a segment's two end points.
  AABBBounds(engine::Vector3 lineStart, engine::Vector3 lineEnd)
      : bottomLeftBound(Min(lineStart.x, lineEnd.x), Min(lineStart.z, lineEnd.z)),
        topRightBound(Max(lineStart.x, lineEnd.x), Max(lineStart.z, lineEnd.z)) {}
  // The box of a sphere swept from start to end: both positions grown by the radius.
  AABBBounds(engine::Vector3 sphereStart, engine::Vector3 sphereEnd, float radius)
      : bottomLeftBound(Min4(sphereStart.x, sphereEnd.x, radius), Min4(sphereStart.z, sphereEnd.z, radius)),
        topRightBound(Max4(sphereStart.x, sphereEnd.x, radius), Max4(sphereStart.z, sphereEnd.z, radius)) {}

  static bool CanCollide(const AABBBounds& b1, const AABBBounds& b2) {
    return !(b1.bottomLeftBound.x > b2.topRightBound.x || b2.bottomLeftBound.x > b1.topRightBound.x ||
             b1.bottomLeftBound.y > b2.topRightBound.y || b2.bottomLeftBound.y > b1.topRightBound.y);
  }
  static bool CanCollideY(const AABBBounds& b1, const AABBBounds& b2) {
    return !(b1.topRightBound.y < b2.bottomLeftBound.y || b1.bottomLeftBound.y > b2.topRightBound.y);
  }

 private:
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static float Min4(float a, float b, float r) { return Min(Min(a - r, a + r), Min(b - r, b + r)); }
  static float Max4(float a, float b, float r) { return Max(Max(a - r, a + r), Max(b - r, b + r)); }
};

}  // namespace ZbPhysics
