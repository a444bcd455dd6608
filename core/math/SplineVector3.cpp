#include "core/math/SplineVector3.h"

#include <cmath>

#include "core/math/Vector3Ex.h"

void SplineVector3::Add(engine::Vector3 value, float time) {
  ++pointsCount_;
  if (static_cast<int>(points.size()) < pointsCount_) points.emplace_back();
  SplinePoint& p = points[static_cast<size_t>(pointsCount_ - 1)];
  p.value = value;
  p.time = time;
}

int SplineVector3::Bounds(int index) const {
  if (index > pointsCount_ - 1) index = pointsCount_ - 1;
  return index < 0 ? 0 : index;
}

int SplineVector3::ClosestIndexBeforeTime(float time) const {
  // Constant spacing needs two points at different times; otherwise scan.
  bool divide = isDeltaTimeBetweenAllSplinePointsConstant && pointsCount_ >= 2 && points[0].time != points[1].time;
  if (!divide) {
    for (int i = 0; i < pointsCount_; ++i) {
      if (points[static_cast<size_t>(i)].time > time) return i - 1;
    }
    return pointsCount_ - 1;
  }
  float t0 = points[0].time;
  float t1 = points[1].time;
  float steps = std::floor((time - t0) / (t1 - t0));
  if (!(steps >= 0.0f)) return 0;  // also NaN
  if (steps >= static_cast<float>(pointsCount_ - 1)) return pointsCount_ - 1;
  return static_cast<int>(steps);
}

engine::Vector3 SplineVector3::ValueAtTime(float time) const {
  if (pointsCount_ == 0) return engine::Vector3::zero();
  int i = ClosestIndexBeforeTime(time);
  const SplinePoint& p0 = points[static_cast<size_t>(Bounds(i - 1))];
  const SplinePoint& p1 = points[static_cast<size_t>(Bounds(i))];
  const SplinePoint& p2 = points[static_cast<size_t>(Bounds(i + 1))];
  const SplinePoint& p3 = points[static_cast<size_t>(Bounds(i + 2))];
  float u = 0.0f;
  if (p1.time != p2.time) {
    float q = (time - p1.time) / (p2.time - p1.time);
    u = q < 0.0f ? 0.0f : (q < 1.0f ? q : 1.0f);
  }
  return Vector3Ex::CatmullRomLerp(p0.value, p1.value, p2.value, p3.value, u);
}
