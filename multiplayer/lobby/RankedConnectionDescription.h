#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/math/FloatRange.h"
#include "multiplayer/network/ZbNetwork.h"

// The ranked lobby's matchmaking schedule: the asset "RankedConnectionDescription".
class RankedConnectionDescription : public AssetSingleton<RankedConnectionDescription> {
 public:
  static constexpr const char* kTypeName = "RankedConnectionDescription";

  // The skill band of one join attempt: rooms whose C0 lies strictly between the bounds.
  struct SkillBand {
    int lower = 0;
    int upper = 0;
    // "C0 > lower AND C0 < upper".
    std::string Filter() const;
  };

  struct ConnectionTry {
    int numConnectionTries = 10;           // N: the band widens in N steps, N + 1 attempts
    float timeBetweenConnectTries = 0.1f;  // seconds before every attempt but the first
    float maxSkillLevelDifference = 1000;  // half-width of the band at the last attempt
    FloatRange waitInRoom{8.0f, 13.0f};    // seconds in the own room, drawn each time
    int repeatTimes = 1;                   // runs of the step before the next; negative: for ever
    ZbNetwork::ServerType serverType = ZbNetwork::ServerType::MainServer;  // kept; unused
    // Seconds a join attempt or the own room's creation may wait for its answer before it counts
    // as failed.
    float answerTimeout = 5.0f;

    // The band of attempt k (0 to N) around the skill value v.
    SkillBand Band(float v, int k) const;
  };

  struct ConnectionDescription {
    std::vector<ConnectionTry> connectionTry;

    // The step at index s, clamped to the list; a default step for an empty list.
    ConnectionTry StepAt(int s) const;
  };

  std::vector<ConnectionDescription> connect;

  // The first schedule; an empty one (whose steps are the defaults) when there is none.
  ConnectionDescription GetDefault() const;
};

void from_json(const nlohmann::json& j, RankedConnectionDescription::ConnectionTry& step);
void from_json(const nlohmann::json& j, RankedConnectionDescription::ConnectionDescription& schedule);
void from_json(const nlohmann::json& j, RankedConnectionDescription& description);
