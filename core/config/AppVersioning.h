#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"

// The app's and the online rooms' version numbers: the asset "AppVersioning".
class AppVersioning : public AssetSingleton<AppVersioning> {
 public:
  int AppVersion = 0;
  int MultiplayerRoomVersion = 0;
};

void from_json(const nlohmann::json& j, AppVersioning& versioning);
