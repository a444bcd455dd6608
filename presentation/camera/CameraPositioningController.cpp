/*
 * Looks up the object named "Main Camera" on waking; without one, camera stays unset.
 */
#include "presentation/camera/CameraPositioningController.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

void CameraPositioningController::Awake() {
  if (const engine::Ref<engine::GameObject> main = engine::GameObject::Find("Main Camera")) {
    camera = main->GetComponent<engine::Camera>();
  }
}
