#pragma once

#include "engine/math/Quaternion.h"

// Rotations of the racket-controller link, which sends them in the other handedness.
class QuaternionHelpers {
 public:
  static engine::Quaternion ConvertOrientationBetweenHandedSystems(engine::Quaternion q) {
    return {q.x, q.y, -q.z, -q.w};
  }
  // The device-orientation correction: none for any orientation.
  static engine::Quaternion GetRotFix(int /*orientation*/) { return engine::Quaternion::identity(); }
};
