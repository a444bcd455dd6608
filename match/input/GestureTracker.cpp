#include "match/input/GestureTracker.h"

#include <algorithm>
#include <cmath>

#include "core/ZbDebug.h"
#include "engine/Camera.h"
#include "engine/Input.h"

void GestureTracker::AddScreenPos(engine::Vector3 screenPos, const engine::Camera& camera, const engine::Plane& plane,
                                  float time) {
  const engine::Ray ray = camera.ScreenPointToRay(screenPos);
  float enter = 0.0f;
  if (!plane.Raycast(ray, enter)) return;
  FingerPos p;
  p.pos = ray.GetPoint(enter);
  p.screenPos = screenPos;
  p.deltaTime = 0.0f;
  p.realTime = time;
  AddPos(p);
}

void GestureTracker::AddPos(const FingerPos& fingerPos) {
  if (!fingerPosQueue.empty()) {
    FingerPos& last = fingerPosQueue.back();
    if ((fingerPos.pos - last.pos).magnitude() <= minDistance ||
        (fingerPos.screenPos - last.screenPos).magnitude() <= minDistanceScreen) {
      last.deltaTime += fingerPos.deltaTime;
      last.realTime = fingerPos.realTime;
      return;
    }
  }
  fingerPosQueue.push_back(fingerPos);
  while (static_cast<int>(fingerPosQueue.size()) > MaxQueueSize && !fingerPosQueue.empty()) fingerPosQueue.pop_front();
}

engine::Vector3 GestureTracker::FirstPos() const {
  return fingerPosQueue.empty() ? engine::Input::mousePosition() : fingerPosQueue.front().screenPos;
}

engine::Vector3 GestureTracker::LastPos() const {
  return fingerPosQueue.empty() ? engine::Input::mousePosition() : fingerPosQueue.back().screenPos;
}

engine::Vector3 GestureTracker::CalculateFirstToLastPoint() const {
  if (Count() < 2) return engine::Vector3::zero();
  return fingerPosQueue.back().pos - fingerPosQueue.front().pos;
}

engine::Vector3 GestureTracker::FirstToLastScreen() const {
  if (Count() < 2) return engine::Vector3::zero();
  return fingerPosQueue.back().screenPos - fingerPosQueue.front().screenPos;
}

float GestureTracker::FirstToLastTime() const {
  if (Count() < 2) return 0.0f;
  return fingerPosQueue.back().realTime - fingerPosQueue.front().realTime;
}

float GestureTracker::FirstToLastSpeed() const {
  if (Count() < 2) return 0.0f;
  const float distance = (fingerPosQueue.back().pos - fingerPosQueue.front().pos).magnitude();
  return distance / std::max(FirstToLastTime(), 0.001f);
}

GestureTracker::OrtogonalDistance GestureTracker::CalculateMaxOrtogonalDistanceXZPlane() const {
  OrtogonalDistance best;
  if (Count() < 3) return best;
  const engine::Vector3 c = CalculateFirstToLastPoint();
  const engine::Vector3 n = engine::Vector3::Normalize(engine::Vector3::Cross(c, engine::Vector3::up()));
  const engine::Vector3 first = fingerPosQueue.front().pos;
  for (const FingerPos& sample : fingerPosQueue) {
    const engine::Vector3 u = engine::Vector3::Normalize(sample.pos - first);
    const float d = n.x * u.x + n.z * u.z;
    if (std::fabs(d) > std::fabs(best.distance)) {
      best.distance = d;
      best.pos = sample;
    }
  }
  return best;
}

GestureTracker::OrtogonalDistance GestureTracker::CalculateMaxOrtogonalDistance() const {
  OrtogonalDistance best;
  if (Count() < 3) return best;
  const engine::Vector3 c = CalculateFirstToLastPoint();
  const engine::Vector3 n = engine::Vector3::Normalize({c.y, -c.x, 0.0f});
  const engine::Vector3 first = fingerPosQueue.front().pos;
  for (const FingerPos& sample : fingerPosQueue) {
    const engine::Vector3 u = sample.pos - first;
    const float d = n.x * u.x + n.y * u.y;
    if (std::fabs(d) > std::fabs(best.distance)) {
      best.distance = d;
      best.pos = sample;
    }
  }
  ZbDebug::Log("Cue ORTO COUNT " + std::to_string(Count()) + " orto Direction " + n.ToString() + " direction " +
               c.ToString());
  return best;
}

engine::Vector3 GestureTracker::CalculateAverageVelocity() const {
  if (Count() < 2) return engine::Vector3::zero();
  engine::Vector3 sum;
  const float pairs = static_cast<float>(Count() - 1);
  const FingerPos* previous = &fingerPosQueue.front();
  for (const FingerPos& sample : fingerPosQueue) {
    if (sample.deltaTime != 0.0f) sum += (sample.pos - previous->pos) / sample.deltaTime / pairs;
    previous = &sample;
  }
  return sum;
}
