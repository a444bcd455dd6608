#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"

// The first-generation camera settings ("CameraSettings"). Stand-in: only the list of the
// first-generation human cameras, each with its name; the racket player's camera button counts
// them and picks one by index. The first-generation cameras' own settings and motion are not here.
class CameraSettings : public AssetSingleton<CameraSettings> {
 public:
  struct HumanCamera {
    std::string name;
  };

  std::vector<HumanCamera> humanCameras;
};

void from_json(const nlohmann::json& j, CameraSettings::HumanCamera& camera);
void from_json(const nlohmann::json& j, CameraSettings& settings);
