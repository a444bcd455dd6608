#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/math/FloatRange.h"
#include "engine/math/Vector3.h"

// The first-generation camera settings ("CameraSettings"): the human cameras, each the authored
// values of one first-generation human camera behaviour (its motion is the first-generation
// match's, tools/firstgen). The racket player's camera button counts them and picks one by index.
// An empty list is refused at load.
class CameraSettings : public AssetSingleton<CameraSettings> {
 public:
  struct HumanCamera {
    std::string name;
    int position = 0;  // the behaviour's kind (CameraBehaviour::CameraPosition)
    float moveSpeed = 0.0f;
    float rotSpeed = 0.0f;
    engine::Vector3 cameraDisplace{0.0f, 2.0f, 3.75f};
    float camLookAtYDisplace = 0.0f;
    float camFOV = 40.0f;
    float camPosZFactor = 0.75f;
    float viewDirectionFactor = 1.0f;
    float camPosXFactor = 1.5f;
    FloatRange zRange{-1.0f, 10.0f};
    float racketx = 0.0f;
    float racketxReturn = 0.0f;
    float returnMoveSpeed = 2.0f;
    float returnMoveRot = 2.0f;
    bool usePlayerStear = true;
    float durationTillPlayerStearFullyActive = 0.25f;
    float xtoz = 0.0f;
    float serveViewDirectionFactor = 0.0f;
  };

  std::vector<HumanCamera> humanCameras;
};

void from_json(const nlohmann::json& j, CameraSettings::HumanCamera& camera);
void from_json(const nlohmann::json& j, CameraSettings& settings);
