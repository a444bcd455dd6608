/*
 * Aims the object's forward axis away from the main camera; without a camera, or at the same
 * point, the rotation stays.
 */
#include "presentation/hud/RotateTowardsCamera.h"

#include "engine/Camera.h"
#include "engine/Transform.h"

void RotateTowardsCamera::Update() {
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 away = transform()->position() - camera->transform()->position();
  if (away.sqrMagnitude() <= 0.0f) return;
  transform()->SetRotation(engine::Quaternion::LookRotation(away, up));
}
