/*
 * Holds the roster behind the opponents: it reads the players from JSON, numbers them and hands
 * them out by index. A player also acts as a skill provider, with two skills taken from its own
 * fields and two looked up from its gear in the store configuration at the time of the call. Init
 * must run after the players are read or reordered, since playerIndex is their position and not
 * part of the JSON.
 */
#include "progression/seasons/PlayerDB.h"

#include <algorithm>

#include "engine/Json.h"
#include "progression/store/StoreItemsConfig.h"

namespace {

// Gives 0 both when the store configuration is unavailable and when it has no item with that id,
// so a mistyped gear id shows up as a zero skill rather than an error.
float GearSpeed(const std::string& id) {
  auto config = StoreItemsConfig::instance();
  if (!config) return 0.0f;
  const auto* item = config->FindItemWithId(id);
  return item != nullptr ? item->NormalizedVisualSpeed() : 0.0f;
}

}  // namespace

float PlayerDB::TournamentPlayer::DoGetSkillValue(SkillType type) const {
  switch (type) {
    case SkillType::Attack: return forehand;
    case SkillType::Defence: return backspin;
    case SkillType::Racket: return GearSpeed(racketId);
    case SkillType::Speed: return GearSpeed(shoeId);
    // Skill types without a source here count as 0. The serve field is not reported through this
    // method.
    default: return 0.0f;
  }
}

void PlayerDB::Init() {
  // Overwrites whatever number a player had, so running it again is harmless and the numbers
  // always match the current order.
  for (size_t i = 0; i < players.size(); ++i) players[i].playerIndex = static_cast<int>(i);
}

const PlayerDB::TournamentPlayer* PlayerDB::GetPlayer(int playerIndex) const {
  // An empty roster has no valid index to clamp to, so it is the one case that gives null.
  if (players.empty()) return nullptr;
  const int last = static_cast<int>(players.size()) - 1;
  // With 20 players, index 25 gives the player at 19 and -3 the one at 0. A wrong index therefore
  // yields a real but different player, and a null check will not reveal it.
  return &players[static_cast<size_t>(std::clamp(playerIndex, 0, last))];
}

void from_json(const nlohmann::json& j, PlayerDB::AiPlayerDefinition& d) {
  using Definition = PlayerDB::AiPlayerDefinition;
  static const engine::json::Fields<Definition> fields =
      engine::json::Fields<Definition>().Add("index", &Definition::index);
  fields.Read(j, d);
}

void from_json(const nlohmann::json& j, PlayerDB::AiLookDefinition& look) {
  using Look = PlayerDB::AiLookDefinition;
  static const engine::json::Fields<Look> fields = engine::json::Fields<Look>().Add("lookName", &Look::lookName);
  fields.Read(j, look);
}

void from_json(const nlohmann::json& j, PlayerDB::TournamentPlayer& p) {
  using Player = PlayerDB::TournamentPlayer;
  // These strings are the keys looked up in the JSON, including the spelling
  // "aiPlalyerDefinition"; change a key only together with the asset.
  static const engine::json::Fields<Player> fields = engine::json::Fields<Player>()
                                                         .Add("playerName", &Player::playerName)
                                                         .Add("flag", &Player::flag)
                                                         .Add("lookName", &Player::lookName)
                                                         .Add("aiPlalyerDefinition", &Player::aiPlalyerDefinition)
                                                         .Add("forehand", &Player::forehand)
                                                         .Add("backspin", &Player::backspin)
                                                         .Add("serve", &Player::serve)
                                                         .Add("shoeId", &Player::shoeId)
                                                         .Add("racketId", &Player::racketId)
                                                         .Add("speedMult", &Player::speedMult)
                                                         .Add("enduranceMult", &Player::enduranceMult);
  fields.Read(j, p);
}

void from_json(const nlohmann::json& j, PlayerDB& db) {
  static const engine::json::Fields<PlayerDB> fields =
      engine::json::Fields<PlayerDB>().Add("players", &PlayerDB::players);
  fields.Read(j, db);
}
