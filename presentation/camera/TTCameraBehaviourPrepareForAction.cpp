/*
 * Eases the camera through two poses tied to a watched transform, switching from the first to the
 * second when WaitDone is called. Start clears the transform and the flag, so
 * SetWaitTransformAtStart has to come after Start, and WaitDone after both.
 */
#include "presentation/camera/TTCameraBehaviourPrepareForAction.h"

#include "engine/Json.h"
#include "engine/Transform.h"
#include "presentation/camera/CameraBehaviourFields.h"

void TTCameraBehaviourPrepareForAction::Start(engine::Ref<engine::Camera> cam,
                                              engine::Ref<TTCameraController> camController, TTCameraOptions options) {
  TTCameraBehaviour::Start(std::move(cam), std::move(camController), std::move(options));
  waitTransform.Reset();
  isWaitDone = false;
}

void TTCameraBehaviourPrepareForAction::SetWaitTransformAtStart(engine::Ref<engine::Transform> transform) {
  waitTransform = std::move(transform);
  if (waitTransform) waitPosition = waitTransform->position();
}

void TTCameraBehaviourPrepareForAction::WaitDone() {
  isWaitDone = true;
  // Taken once, so the second pose stays put while the transform moves on.
  if (waitTransform) positionAtWaitDone = waitTransform->position();
}

void TTCameraBehaviourPrepareForAction::Update() {
  if (!waitTransform) return;
  if (!isWaitDone) {
    const engine::Vector3 now = waitTransform->position();
    // The anchor follows when the transform is at least the sensitivity away from it. At 0.05, a
    // shift of 0.03 is ignored, but slow drift adds up because it is measured from the last
    // anchor. At 0 the anchor follows every frame.
    if ((now - waitPosition).magnitude() >= waitMovementSensitivity) waitPosition = now;
    EasePosition(waitPosition + initialPosOffsetFromBallAtStart);
    EaseRotation(engine::Quaternion::Euler(initialRotation));
  } else {
    EasePosition(positionAtWaitDone + finalPosOffsetFromBallAtStart);
    EaseRotation(engine::Quaternion::Euler(finalRotation));
  }
  EaseFieldOfView();
}

void from_json(const nlohmann::json& j, TTCameraBehaviourPrepareForAction& b) {
  using K = TTCameraBehaviourPrepareForAction;
  static const engine::json::Fields<K> fields =
      engine::json::Fields<K>()
          .Include(CameraBehaviourBaseFields())
          .Add("initialPosOffsetFromBallAtStart", &K::initialPosOffsetFromBallAtStart)
          .Add("finalPosOffsetFromBallAtStart", &K::finalPosOffsetFromBallAtStart)
          .Add("initialRotation", &K::initialRotation)
          .Add("finalRotation", &K::finalRotation)
          .Add("waitMovementSensitivity", &K::waitMovementSensitivity);
  fields.Read(j, b);
}
