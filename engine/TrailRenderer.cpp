#include "engine/TrailRenderer.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// Enough for a second of frames: a warm trail reuses its storage.
constexpr size_t kReserved = 64;

}  // namespace

void TrailRenderer::DropOlderThan(float now) {
  if (time <= 0.0f) {
    points_.clear();
    return;
  }
  const auto keep = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time <= time; });
  points_.erase(points_.begin(), keep);
}

void TrailRenderer::LateUpdate() {
  const float now = Time::time();
  DropOlderThan(now);
  if (time <= 0.0f) return;
  const Vector3 position = transform()->position();
  if (!points_.empty() && Vector3::Distance(points_.back().position, position) < minVertexDistance) {
    points_.back().time = now;
    return;
  }
  if (points_.capacity() < kReserved) points_.reserve(kReserved);
  points_.push_back({position, now});
}

}  // namespace engine
