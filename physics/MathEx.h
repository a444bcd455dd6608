#pragma once

#include "engine/math/Vector3.h"

namespace ZbPhysics {

namespace Internal {

// The engine's scalar helpers: plain comparisons, so a tie picks the second argument.
class MathEx {
 public:
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Min(float a, float b, float c) { return Min(Min(a, b), c); }
  static float Max(float a, float b, float c) { return Max(Max(a, b), c); }
  static void Swap(float& a, float& b) {
    const float t = a;
    a = b;
    b = t;
  }
};

}  // namespace Internal

class ZbPhysicsVector3Ex {
 public:
  // v with its height replaced by y.
  static engine::Vector3 OnGround(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
};

}  // namespace ZbPhysics
