/*
 * Shows one roster player and turns a click into match parameters, which it hands to
 * SeasonTournamentLayer to load.
 */
#include "progression/seasons/PlayerListItem.h"

#include <memory>

#include "core/config/GameConstants.h"
#include "progression/seasons/SeasonTournamentLayer.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

void PlayerListItem::Init(const PlayerDB::TournamentPlayer& shown, int index) {
  // Keeps a pointer and no copy, so Init must run again when the roster is replaced.
  player = &shown;
  UITools::ChangeText(indexLabel, index);
  if (flagSprite) GameConstants::instance().SetFlag(flagSprite, shown.flag);
  UITools::ChangeText(nameLabel, shown.playerName);
}

void PlayerListItem::OnClick() {
  if (player == nullptr) return;
  std::shared_ptr<MatchParameters::MatchParams> params = MatchParameters::MatchParams::CreateDefault();
  params->player2Name = player->playerName;
  params->player2Flag = static_cast<int>(player->flag);
  // A single game to 11 points decides the match.
  params->pointsToWinGame = 11;
  params->gamesToWinMatch = 1;
  // The parameters own a copy, so the match does not depend on the roster's storage.
  params->opponentDefinition = std::make_shared<PlayerDB::TournamentPlayer>(*player);
  SeasonTournamentLayer::LoadMatch(std::move(params));
}
