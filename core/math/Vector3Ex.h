#pragma once

#include "engine/math/Vector3.h"

// Vector helpers in match coordinates (x across the table, y up, z along it).
class Vector3Ex {
 public:
  using Vector3 = engine::Vector3;

  // v with its height replaced by y.
  static Vector3 OnGround(Vector3 v, float y) { return {v.x, y, v.z}; }
  // The horizontal part (y = 0).
  static Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
  // Distance in the x-z plane.
  static float HorizontalDistance(Vector3 a, Vector3 b);
  static Vector3 LerpNotClamped(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }
  // Catmull-Rom per axis with t clamped to [0, 1].
  static Vector3 CatmullRomLerp(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float t);
  static Vector3 Abs(Vector3 v);
  // Per axis +1 for zero and above, else -1.
  static Vector3 Sign(Vector3 v);
  static Vector3 Min(Vector3 a, Vector3 b);
  static Vector3 AbsMin(Vector3 a, Vector3 b);
  // The point seen from the other end of the table.
  static Vector3 Mirror(Vector3 v) { return {-v.x, v.y, -v.z}; }
  static Vector3 GetReverseHandedVector(Vector3 v) { return {v.x, v.y, -v.z}; }
  // The cross product with its z component negated.
  static Vector3 LeftHandCross(Vector3 a, Vector3 b);
  // The world point seen by the main camera, carried to the same screen spot in the screen
  // camera's world: its x and y, with the z of uiTransformPos. Without both cameras
  // uiTransformPos is returned unchanged.
  static Vector3 MainCameraWorldToUICameraWorld(Vector3 mainCameraPosition, Vector3 uiTransformPos);
};
