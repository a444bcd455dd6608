/*
 * Holds the loop-shot settings and fills them from JSON: nlohmann::json finds from_json by
 * argument-dependent lookup, and the function hands the object to a table that pairs each key with
 * a member.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

// Loop-shot parameters; with the defaults a player makes no loop shots.
struct LoopParams {
  float chanceToUse = 0.0f;
  float spinFromLoop = 0.0f;
  int greatShotsTillLoop = 0;
  bool useAttackPointMult = false;
  float attackPointMult = 1.0f;
};

inline void from_json(const nlohmann::json& j, LoopParams& p) {
  // Built on the first call and reused by later ones; a new member is not read until it has its
  // own Add here.
  static const engine::json::Fields<LoopParams> fields = engine::json::Fields<LoopParams>()
                                                             .Add("chanceToUse", &LoopParams::chanceToUse)
                                                             .Add("spinFromLoop", &LoopParams::spinFromLoop)
                                                             .Add("greatShotsTillLoop", &LoopParams::greatShotsTillLoop)
                                                             .Add("useAttackPointMult", &LoopParams::useAttackPointMult)
                                                             .Add("attackPointMult", &LoopParams::attackPointMult);
  fields.Read(j, p);
}
