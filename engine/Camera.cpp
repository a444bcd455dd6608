#include "engine/Camera.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

Ref<Camera> Camera::main() {
  for (const Ref<Camera>& camera : Object::FindObjectsOfType<Camera>()) {
    if (camera && camera->isActiveAndEnabled() && camera->gameObject()->name() == "Main Camera") {
      return camera;
    }
  }
  return {};
}

float Camera::aspect() const {
  const int height = Screen::height();
  return height > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(height) : 1.0f;
}

void Camera::HalfExtents(float depth, float& halfWidth, float& halfHeight) const {
  halfHeight = orthographic ? orthographicSize : depth * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  halfWidth = halfHeight * aspect();
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Ref<Transform> t = transform();
  const Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
  HalfExtents(local.z, halfWidth, halfHeight);
  const float nx = halfWidth != 0.0f ? local.x / halfWidth : 0.0f;
  const float ny = halfHeight != 0.0f ? local.y / halfHeight : 0.0f;
  return {(nx + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
          (ny + 1.0f) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  const float nx = width > 0.0f ? screen.x / width * 2.0f - 1.0f : 0.0f;
  const float ny = height > 0.0f ? screen.y / height * 2.0f - 1.0f : 0.0f;
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
  HalfExtents(screen.z, halfWidth, halfHeight);
  const Vector3 local{nx * halfWidth, ny * halfHeight, screen.z};
  const Ref<Transform> t = transform();
  return t->position() + t->rotation() * local;
}

}  // namespace engine
