/*
 * Decides when the rating prompt opens and reports it to analytics. On a return from the
 * background both watchers test the navigation manager's top layer first; the table tennis one
 * then asks RateSettings and pushes a modal layer, while the other asks ZbPlayerSettings and uses
 * the shared UIDialog. Setting calledRate ends the polling in Update(), but a return from the
 * background still runs the check.
 */
#include "social/profile/TableTennisRateCaller.h"

#include <algorithm>

#include "engine/Time.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "screens/dialogs/UIDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "social/profile/RateSettings.h"

namespace {

// A navigation manager whose top layer is none of the excluded ones.
bool TopIsFree(const std::vector<engine::Ref<engine::GameObject>>& excluded) {
  const auto nav = NavigationManager::instance();
  if (!nav) return false;
  const engine::Ref<engine::GameObject> top = nav->TopLayer();
  return std::find(excluded.begin(), excluded.end(), top) == excluded.end();
}

void ReportShown() {
  if (auto analytics = Analytics::instance()) analytics->rateAppRateShow();
}

}  // namespace

void TableTennisRateCaller::Update() {
  if (calledRate) return;
  timeSinceCheckedForUpdate += engine::Time::unscaledDeltaTime();
  // The timer starts at the full delay, so the first frame that adds time checks at once: 5.0 +
  // 0.02 > 5.0.
  if (timeSinceCheckedForUpdate > delayBetweenChecks) {
    CheckIfNeedsToShowRate();
    timeSinceCheckedForUpdate = 0.0f;
  }
}

void TableTennisRateCaller::OnApplicationPause(bool paused) {
  if (!paused) CheckIfNeedsToShowRate();
}

void TableTennisRateCaller::CheckIfNeedsToShowRate() {
  if (!TopIsFree(noShowLayers)) return;
  const auto settings = RateSettings::instance();
  if (settings && settings->ShouldShowRate()) ShowRate();
}

void TableTennisRateCaller::ShowRate() {
  // Without a layer calledRate stays false, so Update() keeps trying.
  if (!rateDialogLayer) return;
  calledRate = true;
  if (auto nav = NavigationManager::instance()) nav->PushModal(rateDialogLayer);
  ReportShown();
}

void RateCaller::OnApplicationPause(bool paused) {
  if (!paused && TopIsFree(noShowLayers)) ShowRate();
}

void RateCaller::ShowRate() {
  const auto dialog = UIDialog::instance();
  if (!dialog || !ZbPlayerSettings::instance().CanUseRate()) return;
  dialog->ShowRate(nullptr);
  ReportShown();
}
