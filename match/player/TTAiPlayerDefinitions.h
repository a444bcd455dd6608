#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/math/FloatRange.h"
#include "core/math/GaussParams.h"
#include "core/math/GaussParamsExtended.h"

// One strength of computer opponent: its speeds and the Gaussian draws of its strokes.
struct TTAiPlayerDefinition {
  std::string name;
  FloatRange speedRange;      // m/s: max at the first shot of a point, falling to min
  FloatRange jumpSpeedRange;  // m/s, the same fall
  float shotsToMinSpeed = 0;  // shots in the point after which the speeds stay at min
  float speedMult = 1;        // not read
  // The timing draw scales the fixed late end of the shot tables' window, not the window of the
  // ball's current flight.
  bool realTimeTiming = false;
  GaussParamsExtended timing;         // fraction of the timing window's late end
  GaussParamsExtended xRange;         // side aim factor of attacking hits
  GaussParamsExtended xDefenseRange;  // side aim factor of defensive hits
  float shotHeightMult = 1;           // net clearance factor of returns not ordered to miss
  float maxSkillDifference = 100;     // cap of the size of a negative skill difference
  float skillDifferenceReduction = 1;
  GaussParamsExtended aim;  // not read
  GaussParams aimRange;     // not read
  // Passed as the stroke's timing in seconds to the shot tables (0 the best shot).
  GaussParams power;
  GaussParams attackWeight;
  GaussParams attackXWeight;
  GaussParams attackZWeight;
  GaussParams defenseWeight;
  GaussParams defenseXWeight;
  GaussParams defenseZWeight;
  float heightAboveNetMult = 1;  // net clearance factor of every return
  float spinMult = 1;
  float spinAdd = 0;
  int index_ = 0;  // position in the list, rewritten by every lookup

  int index() const { return index_; }
};

// The ladder of computer opponents, weakest first: the authored asset "TTAiPlayerDefinitions".
class TTAiPlayerDefinitions : public AssetSingleton<TTAiPlayerDefinitions> {
 public:
  static constexpr const char* kTypeName = "TTAiPlayerDefinitions";

  std::vector<TTAiPlayerDefinition> players;

  // Numbers every entry by its position and returns the entry at the index clamped to the list
  // (a negative index gives the first, a too large one the last); null for an empty list.
  const TTAiPlayerDefinition* GetDefinition(int index);
  // The index of the entry with that name; -1 when none has it.
  int IndexOf(const std::string& name) const;
};

void from_json(const nlohmann::json& j, TTAiPlayerDefinition& d);
void from_json(const nlohmann::json& j, TTAiPlayerDefinitions& d);
