#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/math/FloatRange.h"
#include "core/math/GaussParams.h"
#include "core/math/GaussParamsExtended.h"

// One racket-only computer opponent: its racket speed and the draws of its shots, several of
// them shifted by the score difference.
class AiPlayerDefinition {
 public:
  std::string name;                    // the AI look of this name dresses the opponent
  GaussParamsExtended moveSpeed;       // racket speed, m/s
  FloatRange tiredNumShotsRange;       // shots in the point over which tiredness sets in
  float tiredSpeedMult = 1;            // speed factor from tiredNumShotsRange.max shots on
  GaussParamsExtended returnPosition;  // share of the way back to the centre after a shot
  GaussParamsExtended shotSpeed;       // normalised swing speed, 0 slow .. 1 fast
  float shotHeightMult = 1;
  float timeToLandMult = 1;
  GaussParamsExtended aim;    // cross-court share: 0 down the line, 0.5 centre, 1 cross-court
  GaussParams aimRange;       // side aim, fraction of the half width
  GaussParamsExtended spinx;  // share of the band's side spin
  int index_ = 0;             // position in the list, rewritten by every lookup

  int index() const { return index_; }
};

// The racket-only computer opponents, the asset "AiPlayerDefinitions".
class AiPlayerDefinitions : public AssetSingleton<AiPlayerDefinitions> {
 public:
  static constexpr const char* kTypeName = "AiPlayerDefinitions";

  std::vector<AiPlayerDefinition> players;

  // Numbers every entry by its position, then the entry at the index clamped to the list; null
  // for an empty list.
  const AiPlayerDefinition* GetDefinition(int index);
};

void from_json(const nlohmann::json& j, AiPlayerDefinition& d);
void from_json(const nlohmann::json& j, AiPlayerDefinitions& d);
