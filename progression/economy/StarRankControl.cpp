/*
 * Fills the labels of the star level and the rating, and redraws them when a replaced save is
 * announced. Both controls draw on enabling and then subscribe through the same helper, which
 * keeps the connection in the control's own list until OnDisable clears it.
 */
#include "progression/economy/StarRankControl.h"

#include <string>

#include "core/config/SettingsUI.h"
#include "platform/ZbNotificationCenter.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/LevelSystem.h"
#include "screens/UITools.h"

namespace {

constexpr const char* kConflictResolved = "MessageConflictResolved";

// Listens for a replaced save, once: an earlier subscription of the same control goes first.
template <class T>
void Subscribe(T* control, std::vector<engine::ScopedConnection>& messages) {
  messages.clear();
  if (const engine::Ref<ZbNotificationCenter> center = ZbNotificationCenter::instance()) {
    engine::Ref<T> self(control);
    messages.push_back(center->onMessage().Connect([self](const std::string& message) {
      if (self && message == kConflictResolved) self->UpdateDisplay();
    }));
  }
}

}  // namespace

void StarRankControl::UpdateDisplay() {
  const auto levels = LevelSystem::instance();
  // Without a level system the labels keep their earlier text.
  if (!levels) return;
  const LevelSystem::CurrentDefinedPointLevelInfo level = levels->CurrentPlayerLevel();
  UITools::ChangeText(levelIndexLabel, level.levelIndex + 1);
  if (levelSlider) levelSlider->SetFillAmount(level.subProgress);
  const LevelSystem::DefinedPoints* point = level.definedPoint;
  UITools::ChangeText(levelNameLabel, point != nullptr ? point->levelName : std::string());
  // Stars at which the next level starts: a level whose totalStars() is 30 with 20 more needed
  // shows "35/50" for a player with 35. Without a level entry the target is 0.
  const int next = point != nullptr ? point->totalStars() + point->starsNeededToNextLevel : 0;
  UITools::ChangeText(starsCountLabel, std::to_string(level.totalCollectedStars) + "/" + std::to_string(next));
}

void StarRankControl::OnEnable() {
  // Drawing here also picks up a save replaced while the control was disabled and not listening.
  UpdateDisplay();
  Subscribe(this, messages_);
}

void EloRankButton::UpdateDisplay() {
  std::string caption = "Rating";
  if (const auto texts = SettingsUI::instance()) caption = texts->GetString("Rating").value_or(caption);
  UITools::ChangeText(rankLabel, caption + ": " + ZbPlayerSettings::instance().GetDisplayEloRating());
}

void EloRankButton::OnEnable() {
  UpdateDisplay();
  Subscribe(this, messages_);
}
