#include "core/config/AppVersioning.h"

#include "engine/Json.h"

void from_json(const nlohmann::json& j, AppVersioning& versioning) {
  engine::json::Get(j, "AppVersion", versioning.AppVersion);
  engine::json::Get(j, "MultiplayerRoomVersion", versioning.MultiplayerRoomVersion);
}
