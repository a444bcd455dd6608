#include "match/MatchParameters.h"

#include "core/config/ConfigBase.h"
#include "progression/SavedPlayer.h"
#include "social/friends/FriendProfilesManager.h"

using MatchParams = MatchParameters::MatchParams;

MatchParams::MatchParams() {
  player1Name = saved_player::Name();
  player1Flag = saved_player::Flag();
}

const StoreItemsConfig::StoreItem* MatchParams::PlayerEquipmentOverride::storeItem() const {
  auto config = StoreItemsConfig::instance();
  return config ? config->FindItemForName(storeItemName) : nullptr;
}

const std::shared_ptr<MatchParams>& MatchParameters::InitParameters() {
  if (!_matchParams) _matchParams = std::make_shared<MatchParams>();
  return _matchParams;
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

void MatchParams::SetMultiplayer(const MultiplayerParams& mp, const MultiplayerRooms::RoomInfo* room) {
  player2Name = mp.opponentName;
  p1Type = PlayerType::avatar;
  p2Type = PlayerType::avatar;
  player2Flag = mp.opponentFlag;
  initPlayerTag = mp.activeTag;
  arenaName = mp.arenaName;
  const ConfigBase& config = ConfigBase::instance();
  skillPointsScale = config.multiplayerSkillPointsScale;
  skillPointsOffset = config.multiplayerSkillPointsOffset;
  player1Name = FriendProfilesManager::PlayerName();
  multiplayerParams = mp;
  matchType = MatchType::MultiPlayer;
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
