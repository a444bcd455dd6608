/*
 * Cuts the camera to a configured pose when the behaviour starts, then passes the same pose to
 * StandardEase on each update.
 */
#include "presentation/camera/TTCameraBehaviourStaticCamera.h"

#include "engine/Camera.h"
#include "engine/Json.h"
#include "engine/Transform.h"
#include "presentation/camera/CameraBehaviourFields.h"

engine::Quaternion TTCameraBehaviourStaticCamera::poseRotation() const {
  // Measured from the configured position rather than the camera's, so the rotation is the same
  // wherever the camera happens to be.
  return engine::Quaternion::LookRotation(lookAtPoint - position);
}

void TTCameraBehaviourStaticCamera::Start(engine::Ref<engine::Camera> cam,
                                          engine::Ref<TTCameraController> camController, TTCameraOptions options) {
  TTCameraBehaviour::Start(std::move(cam), std::move(camController), std::move(options));
  // The parameter cam was moved from in the call above, so only the member may be used from here
  // on.
  if (!camera) return;
  // Pose and field of view are written directly, without easing, which makes the start a cut.
  camera->transform()->SetRotation(poseRotation());
  camera->fieldOfView = fov;
  camera->transform()->SetPosition(position);
}

void TTCameraBehaviourStaticCamera::Update() { StandardEase(position, poseRotation()); }

void from_json(const nlohmann::json& j, TTCameraBehaviourStaticCamera& b) {
  using K = TTCameraBehaviourStaticCamera;
  static const engine::json::Fields<K> fields = engine::json::Fields<K>()
                                                    .Include(CameraBehaviourBaseFields())
                                                    .Add("lookAtPoint", &K::lookAtPoint)
                                                    .Add("position", &K::position);
  fields.Read(j, b);
}
