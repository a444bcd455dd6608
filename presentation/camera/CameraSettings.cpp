/*
 * Reads the human cameras from JSON through tables that tie each key to a member, and refuses
 * settings without a camera.
 */
#include "presentation/camera/CameraSettings.h"

#include "engine/Json.h"
#include "engine/JsonFields.h"

void from_json(const nlohmann::json& j, CameraSettings::HumanCamera& camera) {
  using C = CameraSettings::HumanCamera;
  // Built once and reused for every camera. A new HumanCamera member needs an entry here, as a key
  // missing from the table is refused as unknown; a key missing from the JSON leaves the member's
  // default.
  static const engine::json::Fields<C> fields =
      engine::json::Fields<C>()
          .Add("name", &C::name)
          .Add("position", &C::position)
          .Add("moveSpeed", &C::moveSpeed)
          .Add("rotSpeed", &C::rotSpeed)
          .Add("cameraDisplace", &C::cameraDisplace)
          .Add("camLookAtYDisplace", &C::camLookAtYDisplace)
          .Add("camFOV", &C::camFOV)
          .Add("camPosZFactor", &C::camPosZFactor)
          .Add("viewDirectionFactor", &C::viewDirectionFactor)
          .Add("camPosXFactor", &C::camPosXFactor)
          .Add("zRange", &C::zRange)
          .Add("racketx", &C::racketx)
          .Add("racketxReturn", &C::racketxReturn)
          .Add("returnMoveSpeed", &C::returnMoveSpeed)
          .Add("returnMoveRot", &C::returnMoveRot)
          .Add("usePlayerStear", &C::usePlayerStear)
          .Add("durationTillPlayerStearFullyActive", &C::durationTillPlayerStearFullyActive)
          .Add("xtoz", &C::xtoz)
          .Add("serveViewDirectionFactor", &C::serveViewDirectionFactor);
  fields.Read(j, camera);
}

void from_json(const nlohmann::json& j, CameraSettings& settings) {
  static const engine::json::Fields<CameraSettings> fields =
      engine::json::Fields<CameraSettings>().Add("humanCameras", &CameraSettings::humanCameras);
  fields.Read(j, settings);
  // Tested after reading, so an absent "humanCameras" key and an empty array fail alike. The saved
  // view is wrapped by the number of cameras, which needs at least one.
  if (settings.humanCameras.empty()) {
    throw engine::json::SchemaError("humanCameras", "at least one human camera is needed");
  }
}
