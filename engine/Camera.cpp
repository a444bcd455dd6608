#include "engine/Camera.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/detail/WorldParts.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Every camera alive in the world in force, in the order they were made; main() is asked every
// frame, so it looks through these instead of through every component of the scene.
std::vector<Camera*>& Cameras() { return detail::Parts().live.cameras; }

}  // namespace

Camera::Camera() { Cameras().push_back(this); }

const std::vector<Camera*>& Camera::all() { return Cameras(); }

Camera::~Camera() {
  // A camera is freed inside its world's life (the world frees what is left before it goes).
  if (World::exists()) std::erase(Cameras(), this);
}

Ref<Camera> Camera::main() {
  for (Camera* camera : Cameras()) {
    if (camera->isActiveAndEnabled() && camera->gameObject()->name() == "Main Camera") return Ref<Camera>(camera);
  }
  return {};
}

float Camera::pixelWidth() const { return static_cast<float>(Screen::width()) * rect.width; }
float Camera::pixelHeight() const { return static_cast<float>(Screen::height()) * rect.height; }

float Camera::aspect() const {
  const float height = pixelHeight();
  return height > 0.0f ? pixelWidth() / height : 1.0f;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const float w = pixelWidth();
  const float h = pixelHeight();
  const float x0 = rect.x * static_cast<float>(Screen::width());
  const float y0 = rect.y * static_cast<float>(Screen::height());
  return {w != 0.0f ? (screen.x - x0) / w : 0.0f, h != 0.0f ? (screen.y - y0) / h : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {rect.x * static_cast<float>(Screen::width()) + viewport.x * pixelWidth(),
          rect.y * static_cast<float>(Screen::height()) + viewport.y * pixelHeight(), viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  const Ref<Transform> t = transform();
  if (orthographic) {
    const Vector3 near = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    return Ray(near, t->rotation() * Vector3::forward());
  }
  const Vector3 through = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
  return Ray(t->position(), through - t->position());
}

float Camera::TanHalfFieldOfView() const {
  if (!tanValid_ || std::memcmp(&tanFov_, &fieldOfView, sizeof(float)) != 0) {
    tanFov_ = fieldOfView;
    tanHalf_ = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    tanValid_ = true;
  }
  return tanHalf_;
}

const Turn& Camera::TurnOf(Quaternion rotation, bool inverse) const {
  if (!turnValid_ || std::memcmp(&turnRotation_, &rotation, sizeof(Quaternion)) != 0) {
    turnRotation_ = rotation;
    turn_ = Turn::Of(rotation);
    inverseTurn_ = Turn::Of(Quaternion::Inverse(rotation));
    turnValid_ = true;
  }
  return inverse ? inverseTurn_ : turn_;
}

void Camera::HalfExtents(float depth, float& halfWidth, float& halfHeight) const {
  halfHeight = orthographic ? orthographicSize : depth * TanHalfFieldOfView();
  halfWidth = halfHeight * aspect();
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Ref<Transform> t = transform();
  const Vector3 local = TurnOf(t->rotation(), true) * (world - t->position());
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
  HalfExtents(local.z, halfWidth, halfHeight);
  const float nx = halfWidth != 0.0f ? local.x / halfWidth : 0.0f;
  const float ny = halfHeight != 0.0f ? local.y / halfHeight : 0.0f;
  return ViewportToScreenPoint({(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, local.z});
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 viewport = ScreenToViewportPoint(screen);
  const float nx = viewport.x * 2.0f - 1.0f;
  const float ny = viewport.y * 2.0f - 1.0f;
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
  HalfExtents(screen.z, halfWidth, halfHeight);
  const Vector3 local{nx * halfWidth, ny * halfHeight, screen.z};
  const Ref<Transform> t = transform();
  return t->position() + TurnOf(t->rotation(), false) * local;
}

}  // namespace engine
