#pragma once

#include <vector>

#include "engine/math/Vector3.h"

// A time-keyed Catmull-Rom spline of vectors. Clear keeps the point storage, so refilling it
// allocates nothing once it has grown to the largest size used.
class SplineVector3 {
 public:
  struct SplinePoint {
    float time = 0.0f;  // seconds from the spline's start
    engine::Vector3 value;
  };

  // Storage; the first pointsCount() entries are valid.
  std::vector<SplinePoint> points;
  // All points equally spaced in time: the point before a time is found by division.
  bool isDeltaTimeBetweenAllSplinePointsConstant = false;

  int pointsCount() const { return pointsCount_; }

  void Clear() { pointsCount_ = 0; }
  // Room for `count` points, so that adding up to that many allocates nothing.
  void Reserve(int count) {
    if (count > 0) points.reserve(static_cast<size_t>(count));
  }
  void Add(engine::Vector3 value, float time);
  // index clamped to [0, pointsCount() - 1].
  int Bounds(int index) const;
  // The last point at or before time: -1 when the first point is later (scan), 0 then with
  // constant spacing (which falls back to the scan below two points or for equal first times).
  int ClosestIndexBeforeTime(float time) const;
  // The curve through every point; the first value before the first point, the last after the last.
  // Zero without points.
  engine::Vector3 ValueAtTime(float time) const;

 private:
  int pointsCount_ = 0;
};
