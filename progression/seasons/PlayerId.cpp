/*
 * Turns a stored roster index into a player by asking the roster in force at each call; the player
 * returned belongs to the roster, not to the caller.
 */
#include "progression/seasons/PlayerId.h"

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

namespace Events {

const PlayerDB::TournamentPlayer* PlayerId::player() const {
  const std::shared_ptr<PlayerDB> db = PlayerDB::instance();
  return db ? db->GetPlayer(playerDBIndex) : nullptr;
}

void from_json(const nlohmann::json& j, PlayerId& id) {
  static const engine::json::Fields<PlayerId> fields =
      engine::json::Fields<PlayerId>().Add("playerDBIndex", &PlayerId::playerDBIndex);
  fields.Read(j, id);
}

}  // namespace Events
