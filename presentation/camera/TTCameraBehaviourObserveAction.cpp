/*
 * Eases the camera on each update towards one position and one rotation taken from JSON, with no
 * run-time state of its own.
 */
#include "presentation/camera/TTCameraBehaviourObserveAction.h"

#include "engine/Json.h"
#include "presentation/camera/CameraBehaviourFields.h"

void TTCameraBehaviourObserveAction::Update() {
  EasePosition(cameraObservePosition);
  // The angles are converted on every update, so a changed cameraObserveRotation takes effect on
  // the next one.
  EaseRotation(engine::Quaternion::Euler(cameraObserveRotation));
}

void from_json(const nlohmann::json& j, TTCameraBehaviourObserveAction& b) {
  using K = TTCameraBehaviourObserveAction;
  static const engine::json::Fields<K> fields = engine::json::Fields<K>()
                                                    .Include(CameraBehaviourBaseFields())
                                                    .Add("cameraObservePosition", &K::cameraObservePosition)
                                                    .Add("cameraObserveRotation", &K::cameraObserveRotation);
  fields.Read(j, b);
}
