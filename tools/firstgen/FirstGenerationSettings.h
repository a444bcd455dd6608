#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/math/FloatRange.h"

class AiPlayerDefinitions;

namespace firstgen {

// The authored values of the first-generation match scene, the asset "FirstGenerationMatch":
// the start script's rooms and time scale, the ball's restitution and the players' settings.
class FirstGenerationSettings : public AssetSingleton<FirstGenerationSettings> {
 public:
  static constexpr const char* kTypeName = "FirstGenerationMatch";
  struct Room {
    int look = 4;  // RoomLook
    std::string name;
  };

  std::vector<Room> rooms;
  float timeScale = 1.0f;
  float ballBounciness = 0.85f;
  float ballRadius = 0.02f;
  FloatRange humanAutoSpeed{0.6f, 0.95f};
  float humanPingTime = 45.0f;
  // The share of the balls on its half that the human's autopilot lets go (0 to 1).
  float humanAutoMissChance = 0.0f;
  float aiPingTime = 45.0f;

  // The computer opponents of the first generation, "FirstGenerationAiPlayerDefinitions" (the
  // racket-only opponents' record; their own values, so the current racket game keeps its own).
  static constexpr const char* kAiDefinitions = "FirstGenerationAiPlayerDefinitions";
  static std::shared_ptr<AiPlayerDefinitions> AiDefinitions();
};

// Refuses an empty room list, a negative room look, a bounciness of 0 or less and a miss chance
// outside 0 to 1.
void from_json(const nlohmann::json& j, FirstGenerationSettings::Room& room);
void from_json(const nlohmann::json& j, FirstGenerationSettings& settings);

}  // namespace firstgen
