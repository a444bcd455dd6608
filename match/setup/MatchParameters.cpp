/*
 * Builds the record that describes the next match and holds it through one pointer kept in
 * engine::Services. A new record takes the local player's name and flag from a seam;
 * SetMultiplayer then turns an existing record into an online match. Readers share the stored
 * object, so a change made through one pointer shows through the others.
 */
#include "match/setup/MatchParameters.h"

#include "core/config/ConfigBase.h"
#include "engine/Services.h"

using MatchParams = MatchParameters::MatchParams;

MatchParams::MatchParams() {
  if (const LocalPlayerSource* local = Seam<LocalPlayerSource>::Find()) {
    // Each function is tested on its own because calling an empty std::function throws.
    if (local->name) player1Name = local->name();
    if (local->flag) player1Flag = local->flag();
  }
}

const std::shared_ptr<MatchParams>& MatchParameters::InitParameters() {
  Stored& stored = engine::Services::GetOrPut<Stored>();
  if (!stored.params) stored.params = std::make_shared<MatchParams>();
  // A reference to the stored pointer itself: a later store shows through it, so copy the
  // shared_ptr to hold on to a record.
  return stored.params;
}

void MatchParameters::InitParameters(std::shared_ptr<MatchParams> params) {
  // Null may be stored; the next read then makes a new record.
  engine::Services::GetOrPut<Stored>().params = std::move(params);
}

std::shared_ptr<MatchParams> MatchParams::CreateDefault() {
  // The constructor reads the saved player's name and flag afresh.
  auto params = std::make_shared<MatchParams>();
  params->matchType = MatchType::SinglePlayer;
  params->p1Type = PlayerType::avatar;
  params->p2Type = PlayerType::avatar;
  params->shoeOverride = PlayerEquipmentOverride();
  params->racketOverride = PlayerEquipmentOverride();
  return params;
}

std::shared_ptr<MatchParams> MatchParams::CreateTutorialParams() {
  auto params = CreateDefault();
  params->matchType = MatchType::Tutorial;
  params->p1Type = PlayerType::avatar;
  params->p2Type = PlayerType::avatar;
  return params;
}

// Fields not set here keep their values; without a room that includes influenceOfEquipment.
void MatchParams::SetMultiplayer(const MultiplayerParams& mp, const RoomSettings* room) {
  player2Name = mp.opponentName;
  p1Type = PlayerType::avatar;
  p2Type = PlayerType::avatar;
  player2Flag = mp.opponentFlag;
  initPlayerTag = mp.activeTag;
  arenaName = mp.arenaName;
  const ConfigBase& config = ConfigBase::instance();
  skillPointsScale = config.multiplayerSkillPointsScale;
  skillPointsOffset = config.multiplayerSkillPointsOffset;
  const OnlinePlayerName* online = Seam<OnlinePlayerName>::Find();
  player1Name = online ? (*online)() : std::string();
  multiplayerParams = mp;
  matchType = MatchType::MultiPlayer;
  // Applied after the configuration and the lobby values so that the room's scales and arena win.
  if (room != nullptr) {
    EloRatingK = room->EloRatingK;
    skillPointsScale = room->influenceOfSkill;
    skillPointsOffset = room->skillOffset;
    influenceOfEquipment = room->inflounceOfEquipment;
    arenaName = room->arenaName;
  } else {
    EloRatingK = 0;
  }
  gamesToWinMatch = 1;
}
