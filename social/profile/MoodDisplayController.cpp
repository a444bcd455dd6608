/*
 * Keeps the mood sprite in step with the player's mood and opens a dialog on how to raise it.
 * UpdateSprite runs on enabling and on each Update, so the indicator follows the mood without
 * being told of a change.
 */
#include "social/profile/MoodDisplayController.h"

#include "progression/ZbPlayerSettings.h"
#include "progression/character/MoodConfig.h"
#include "progression/character/PlayerMood.h"
#include "progression/character/PlayerStatsManager.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "ui/Sprite.h"

void MoodDisplayController::UpdateSprite() {
  if (!display) return;
  const auto config = MoodConfig::instance();
  const PlayerStatsManager* stats = ZbPlayerSettings::instance().statsManager();
  const PlayerMood* mood = stats != nullptr ? stats->playerMood() : nullptr;
  // The shown sprite stays as it is until config, stats and mood are all there.
  if (!config || mood == nullptr) return;
  const std::string& sprite = config->GetSpriteForMood(mood->GetMood());
  // Compared first because this runs on each Update, while the mood seldom moves to another
  // sprite.
  if (display->spriteName() != sprite) display->SetSpriteName(sprite);
}

void MoodDisplayController::OnClickExplanation() {
  if (auto dialog = TableTennisDialog::instance()) {
    dialog->ShowOk("Send gift?", "Send gifts, invites and requests to your friends to improve your mood", "Ok",
                   nullptr);
  }
}
