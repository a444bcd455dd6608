#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"

// The asset "RankConversion": how the ranks of the earlier ranking split into the new levels.
class RankConversion : public AssetSingleton<RankConversion> {
 public:
  static constexpr const char* kTypeName = "RankConversion";

  struct Mapping {
    int oldRank = 0;
    // The new levels the old rank splits into, ascending.
    std::vector<int> subranks;
  };

  std::vector<Mapping> map;

  // The first mapping of the old rank, or null.
  const Mapping* FindNewMapping(int oldRank) const;
  // The last mapping (with sub-ranks) whose first sub-rank is at or below the new level, or null.
  const Mapping* FindOldMapping(int newLevel) const;
  // The old rank's progress 0..1 cut into equal bands, one per sub-rank; 0 without sub-ranks.
  int FindNewRank(int oldRank, float oldProgress) const;
  // The old rank of the new level; 0 when no mapping covers it.
  int FindOldRank(int newLevel) const;
};

void from_json(const nlohmann::json& j, RankConversion::Mapping& mapping);
void from_json(const nlohmann::json& j, RankConversion& conversion);
