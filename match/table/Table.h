#pragma once

#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

// Static table geometry in metres: x across the table, y up, z along it, the net in z = 0.
// Set once at static initialisation; nothing else writes these values.
class Table {
 private:
  static constexpr float kLength = 2.74f;
  static constexpr float kWidth = 1.5105f;
  static constexpr float kTabletopy = 0.761915f;
  static constexpr engine::Plane MakeTablePlane() {
    engine::Plane plane;
    plane.normal = engine::Vector3::up();
    plane.distance = -kTabletopy;
    return plane;
  }

 public:
  static inline float length = kLength;
  static inline float width = kWidth;
  // Height of the table top.
  static inline float tabletopy = kTabletopy;
  // Height of the net above the table top (its top is at 0.904365).
  static inline float netHeight = 0.14245f;
  static inline float halfLength = kLength * 0.5f;
  static inline float halfwidth = kWidth * 0.5f;
  // The horizontal plane of the table top.
  static inline engine::Plane tablePlane = MakeTablePlane();

  // True over the table's rectangle, edges included; the height is ignored.
  static bool IsPosOnTable(engine::Vector3 pos);
  // True when the ball crosses the net's plane below the top of the net.
  static bool IsNetHit(float heightOverNet);
};
