#pragma once

#include <nlohmann/json_fwd.hpp>

#include "progression/seasons/PlayerDB.h"

namespace Events {

// A roster opponent named by its index into the tournament player database.
struct PlayerId {
  int playerDBIndex = 0;

  // The player at the index, clamped to the roster; null without a roster.
  const PlayerDB::TournamentPlayer* player() const;
  PlayerId Clone() const { return *this; }
};

void from_json(const nlohmann::json& j, PlayerId& id);

}  // namespace Events
