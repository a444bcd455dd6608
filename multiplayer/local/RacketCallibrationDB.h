#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AssetSingleton.h"
#include "engine/ScriptableObject.h"
#include "engine/math/Vector3.h"

// The reference poses of the racket calibration: the asset "ZbServerAssets/RacketCallibrationDB".
class RacketCallibrationDB : public engine::ScriptableObject, public LoadedSingleton<RacketCallibrationDB> {
 public:
  static constexpr const char* kAssetName = "ZbServerAssets/RacketCallibrationDB";

  struct ReferencePointDefinition {
    // Stored by number.
    enum class PositionType { PointAtScreen = 0 };
    PositionType type = PositionType::PointAtScreen;
    engine::Vector3 position;
    engine::Vector3 rotationEulerAngles;  // degrees
  };

  std::vector<ReferencePointDefinition> referencePoints;

  // The first definition of the type; null when none.
  const ReferencePointDefinition* GetDefinitionForType(ReferencePointDefinition::PositionType type) const;
};

void from_json(const nlohmann::json& j, RacketCallibrationDB::ReferencePointDefinition& definition);
void from_json(const nlohmann::json& j, RacketCallibrationDB& db);
