#pragma once

#include "engine/math/Vector3.h"

// Where a scene point appears on the HUD: the main camera's screen point turned back into a HUD
// world point by the HUD camera (without one, by the canvas scaler: HUD world points are
// reference units), at the given world depth.
class HudPlacement {
 public:
  static engine::Vector3 WorldToHud(engine::Vector3 worldPoint, float hudDepth);
  // The HUD world point of a screen point, at the given world depth.
  static engine::Vector3 ScreenToHud(engine::Vector3 screenPoint, float hudDepth);
  // The main camera's screen point of a scene point (the point itself without a main camera).
  static engine::Vector3 WorldToScreen(engine::Vector3 worldPoint);
};
