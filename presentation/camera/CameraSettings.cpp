#include "presentation/camera/CameraSettings.h"

#include "engine/Json.h"

void from_json(const nlohmann::json& j, CameraSettings::HumanCamera& camera) {
  using C = CameraSettings::HumanCamera;
  static const engine::json::Fields<C> fields = engine::json::Fields<C>().Add("name", &C::name);
  fields.Read(j, camera);
}

void from_json(const nlohmann::json& j, CameraSettings& settings) {
  static const engine::json::Fields<CameraSettings> fields =
      engine::json::Fields<CameraSettings>().Add("humanCameras", &CameraSettings::humanCameras);
  fields.Read(j, settings);
}
