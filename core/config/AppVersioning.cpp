#include "core/config/AppVersioning.h"

#include "engine/Json.h"

void from_json(const nlohmann::json& j, AppVersioning& versioning) {
  static const engine::json::Fields<AppVersioning> fields =
      engine::json::Fields<AppVersioning>()
          .Add("AppVersion", &AppVersioning::AppVersion)
          .Add("MultiplayerRoomVersion", &AppVersioning::MultiplayerRoomVersion);
  fields.Read(j, versioning);
}
