/*
 * Translates between old ranks and new levels with a table read from JSON: forward by rank and
 * progress, back by level alone, with 0 as the answer when nothing fits.
 */
#include "progression/character/RankConversion.h"

#include "engine/Json.h"

const RankConversion::Mapping* RankConversion::FindNewMapping(int oldRank) const {
  for (const Mapping& mapping : map) {
    if (mapping.oldRank == oldRank) return &mapping;
  }
  return nullptr;
}

// Searches from the end, so the table must ascend by first sub-rank. With first sub-ranks 1, 4 and
// 7, level 5 skips 7 and stops at 4.
const RankConversion::Mapping* RankConversion::FindOldMapping(int newLevel) const {
  for (auto it = map.rbegin(); it != map.rend(); ++it) {
    if (!it->subranks.empty() && it->subranks.front() <= newLevel) return &*it;
  }
  return nullptr;
}

int RankConversion::FindNewRank(int oldRank, float oldProgress) const {
  const Mapping* mapping = FindNewMapping(oldRank);
  if (mapping == nullptr || mapping->subranks.empty()) return 0;
  const int count = static_cast<int>(mapping->subranks.size());
  // Tests the highest band first. With sub-ranks 4, 5 and 6, progress 0.7 passes 2/3 and gives 6,
  // 0.5 passes 1/3 and gives 5, and 0.2 falls through to 4.
  for (int i = count - 1; i >= 1; --i) {
    if (oldProgress >= static_cast<float>(i) / static_cast<float>(count)) {
      return mapping->subranks[static_cast<size_t>(i)];
    }
  }
  return mapping->subranks.front();
}

int RankConversion::FindOldRank(int newLevel) const {
  const Mapping* mapping = FindOldMapping(newLevel);
  return mapping != nullptr ? mapping->oldRank : 0;
}

void from_json(const nlohmann::json& j, RankConversion::Mapping& mapping) {
  using Mapping = RankConversion::Mapping;
  // The field table is built on the first call and reused for later mappings.
  static const engine::json::Fields<Mapping> fields =
      engine::json::Fields<Mapping>().Add("oldRank", &Mapping::oldRank).Add("subranks", &Mapping::subranks);
  fields.Read(j, mapping);
}

void from_json(const nlohmann::json& j, RankConversion& conversion) {
  static const engine::json::Fields<RankConversion> fields =
      engine::json::Fields<RankConversion>().Add("map", &RankConversion::map);
  fields.Read(j, conversion);
}
