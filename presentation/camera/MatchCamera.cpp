/*
 * Puts together the camera's object, components and starting pose, and adds the controller last,
 * when the camera component and the pose are already in place.
 */
#include "presentation/camera/MatchCamera.h"

#include "engine/AudioListener.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "presentation/camera/CameraBehavioursDB.h"
#include "presentation/camera/TTCameraController.h"

engine::Ref<TTCameraController> CreateMatchCamera(const engine::Ref<engine::Transform>& parent) {
  const engine::Ref<engine::GameObject> object = engine::GameObject::Create("Main Camera", parent);
  const engine::Ref<engine::Camera> camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = 50.0f;
  // The match is heard from where the camera looks at it.
  object->AddComponent<engine::AudioListener>();
  object->transform()->SetPosition({0.0f, 2.4f, -3.8f});
  // Looks from the position above to a point 0.8 over the origin, along (0, -1.6, 3.8). The eye
  // point is written in both calls, so a change to one needs the same change in the other.
  object->transform()->SetRotation(
      engine::Quaternion::LookRotation(engine::Vector3(0.0f, 0.8f, 0.0f) - engine::Vector3(0.0f, 2.4f, -3.8f)));
  const engine::Ref<TTCameraController> controller = object->AddComponent<TTCameraController>();
  return controller;
}
