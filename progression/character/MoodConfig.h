#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/ScriptableObject.h"

// The mood's pictures, the authored asset "MoodConfig": stages over ranges of the mood, each with
// the sprite the profile screens show for it.
class MoodConfig : public engine::ScriptableObject, public LoadedSingleton<MoodConfig> {
 public:
  static constexpr const char* kAssetName = "MoodConfig";

  // Holds the moods in [minMood, maxMood).
  struct MoodStage {
    std::string spriteName;
    float minMood = 0.0f;
    float maxMood = 0.0f;

    bool IsStageActive(float mood) const { return minMood <= mood && mood < maxMood; }
    // No other stage, or this one starts lower.
    bool IsLowerStage(const MoodStage* other) const { return other == nullptr || minMood < other->minMood; }
    // No other stage, or this one ends higher.
    bool IsHigherStage(const MoodStage* other) const { return other == nullptr || maxMood > other->maxMood; }
  };

  std::vector<MoodStage> stages;

  // The sprite of the first stage holding the mood; below every stage the lowest stage's, above
  // every stage the highest stage's, in a gap between stages the empty text.
  const std::string& GetSpriteForMood(float mood) const;
};

void from_json(const nlohmann::json& j, MoodConfig::MoodStage& stage);
void from_json(const nlohmann::json& j, MoodConfig& config);
