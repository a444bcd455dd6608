/*
 * Shows whether a training runs and its remaining time in two labels, comparing each text with the
 * one last written so that a label is touched only on a change.
 */
#include "progression/character/TrainingTimer.h"

#include "core/ZbFormat.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/character/PlayerTraining.h"
#include "screens/UITools.h"

void TrainingTimer::UpdateTimer() {
  PlayerStatsManager* manager = ZbPlayerSettings::instance().statsManager();
  const PlayerTraining* training = manager ? manager->playerTraining() : nullptr;
  // Without a manager or training data both labels keep the text they had.
  if (!training) return;
  const bool finished = training->isTrainingFinished();
  const char* text = finished ? "No Active Training" : "Active Training";
  if (shownTitle_ != text) {
    shownTitle_ = text;
    UITools::ChangeText(title, shownTitle_);
  }
  std::string left = ZbFormat::FormatTimeSpan(training->TimeTillTrainingFinished());
  if (left != shownTimer_) {
    shownTimer_ = std::move(left);
    UITools::ChangeText(timer, shownTimer_);
  }
}
