#pragma once

#include <deque>

#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

// One sample of a swipe.
struct FingerPos {
  engine::Vector3 pos;        // where the finger's ray meets the tracking plane
  engine::Vector3 screenPos;  // pixels, z 0 for touches
  float deltaTime = 0.0f;     // time the sample stands for; merged samples add theirs
  float realTime = 0.0f;      // time stamp of the latest merged sample
};

// The samples of one swipe on a world plane with their screen positions and times, and the
// swipe's measures. A plain object, main thread only.
class GestureTracker {
 public:
  struct OrtogonalDistance {
    FingerPos pos;  // the sample farthest from the straight swipe
    float distance = 0.0f;
  };

  float minDistance = 0.05f;             // world distance within which a sample merges into the last
  float minDistanceScreen = 0.0f;        // screen distance (pixels) within which a sample merges
  std::deque<FingerPos> fingerPosQueue;  // oldest first
  int MaxQueueSize = 50;

  // Adds the point where the camera's ray through the screen position meets the plane; nothing
  // when the ray runs parallel to the plane or meets it behind the camera.
  void AddScreenPos(engine::Vector3 screenPos, const engine::Camera& camera, const engine::Plane& plane, float time);
  void AddPos(const FingerPos& fingerPos);
  void Clear() { fingerPosQueue.clear(); }
  int Count() const { return static_cast<int>(fingerPosQueue.size()); }
  const std::deque<FingerPos>& GetQueue() const { return fingerPosQueue; }

  // Screen position of the oldest / newest sample; the mouse position when there is none.
  engine::Vector3 FirstPos() const;
  engine::Vector3 LastPos() const;
  // Newest minus oldest; zero with fewer than 2 samples.
  engine::Vector3 CalculateFirstToLastPoint() const;
  engine::Vector3 FirstToLastScreen() const;
  float FirstToLastTime() const;
  // World distance over time (at least 0.001 s); 0 with fewer than 2 samples.
  float FirstToLastSpeed() const;
  // The sine of the largest angle between the swipe line and the line from the first sample to
  // a sample, on the horizontal plane, positive on the side of the swipe's normal (-c.z, 0, c.x).
  OrtogonalDistance CalculateMaxOrtogonalDistanceXZPlane() const;
  // The largest unnormalised distance from the swipe line in the x-y plane.
  OrtogonalDistance CalculateMaxOrtogonalDistance() const;
  // Mean of the per-sample velocities (meaningful only for samples with real time steps).
  engine::Vector3 CalculateAverageVelocity() const;
};
