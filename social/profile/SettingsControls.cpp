/*
 * Ties the controls of the settings list to the player's saved settings and to the support pages.
 * The notification switch and the hand selector save at the press, whereas a volume slider reaches
 * the mixer on every change and the saved settings only in OnDisable. Both sliders share the flow
 * of VolumeToggleManager and supply just the stored field and the mixer call.
 */
#include "social/profile/SettingsControls.h"

#include <algorithm>

#include "core/config/ConfigBase.h"
#include "core/config/SoundManager.h"
#include "platform/Notifications.h"
#include "platform/ZbSupportMenu.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "services/backend/ZbServerConstants.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

// Gives an empty id when there is no backend instance, so the support pages can still be opened.
std::string CachedPlayerId() {
  const auto backend = ZbServerRequestsBackend::instance();
  return backend ? backend->cachedPlayerId() : std::string();
}

}  // namespace

void ButtonViewUpdate::UpdateButtonView(bool isOn) {
  UITools::ChangeSprite(sprite, isOn ? onSpriteName : offSpriteName);
}

void ButtonViewUpdate::UpdateButtonView(const std::string& baseAttrName, bool isOn) {
  UITools::ChangeText(label, baseAttrName + " : " + (isOn ? "On" : "Off"));
  UpdateButtonView(isOn);
}

// The saved flag is the negative one, so it is inverted for display: notificationsOff false shows
// "Notifications : On". An unset updater is looked up on this object and kept.
void NotificationsToggleManager::UpdateButton() {
  if (!buttonUpdater) buttonUpdater = GetComponent<ButtonViewUpdate>();
  if (buttonUpdater)
    buttonUpdater->UpdateButtonView("Notifications", !ZbPlayerSettings::instance().Model().notificationsOff);
}

void NotificationsToggleManager::OnToggleNotifications() {
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  player.Model().notificationsOff = !player.Model().notificationsOff;
  player.Save();
  // Only switching off acts on the notifications here; switching on just changes the saved flag
  // and the button.
  if (player.Model().notificationsOff) {
    if (auto notifications = Notifications::instance()) notifications->ClearNotifications();
  }
  UpdateButton();
}

void HandednessSelector::DisplayButtons() {
  // Any stored value other than RightHand is drawn as the left hand.
  const bool right = ZbPlayerSettings::instance().Model().handedness == HandednessSettings::RightHand;
  UITools::ChangeSprite(rightHand, right ? selectedSprite : deselectedSprite);
  UITools::ChangeSprite(leftHand, right ? deselectedSprite : selectedSprite);
  ++redraws;
}

void HandednessSelector::Select(int hand) {
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  // The cast is unchecked: OnSelectRight passes 0 and OnSelectLeft 1, so these numbers must agree
  // with the values of HandednessSettings.
  const auto wanted = static_cast<HandednessSettings>(hand);
  // Pressing the hand already chosen neither saves nor redraws.
  if (player.Model().handedness == wanted) return;
  player.Model().handedness = wanted;
  player.Save();
  DisplayButtons();
}

void VolumeToggleManager::OnEnable() {
  constexpr float kMax = SoundManager::maxHumanReadable;
  // The clamp keeps the slider in 0..1 whatever was saved: on the 0..100 scale 50 gives 0.5 and
  // 150 gives 1.
  sliderValue = std::clamp(StoredVolume(), 0.0f, kMax) / kMax;
  UpdateValue();
}

void VolumeToggleManager::UpdateValue() {
  // The cast cuts the fraction off: 0.505 of 100 becomes 50, and a position under one hundredth
  // becomes 0, shown as "Mute".
  const int volume = static_cast<int>(sliderValue * SoundManager::maxHumanReadable);
  UITools::ChangeText(value, volume == 0 ? std::string("Mute") : std::to_string(volume));
  Apply(volume);
}

void VolumeToggleManager::OnDisable() {
  // StoredVolume returns a reference into the settings model, so this assignment edits the model
  // that Save then writes. The fraction is kept here: 0.505 is stored as about 50.5.
  StoredVolume() = sliderValue * SoundManager::maxHumanReadable;
  ZbPlayerSettings::instance().Save();
}

float& MusicToggleManager::StoredVolume() { return ZbPlayerSettings::instance().Model().musicVolume; }

void MusicToggleManager::Apply(int volume) {
  if (auto sound = SoundManager::instance()) sound->SetMusicVolume(volume);
}

float& SfxToggleManager::StoredVolume() { return ZbPlayerSettings::instance().Model().sfxVolume; }

void SfxToggleManager::Apply(int volume) {
  if (auto sound = SoundManager::instance()) sound->SetSfxVolume(volume);
}

void FeedbackButton::OnSubmitFeedback() {
  // Checked at the press, since this button is not disabled while offline. The return keeps the
  // support page from opening.
  if (!ZbSupportMenu::instance().isNetworkConnected()) {
    if (auto dialog = TableTennisDialog::instance()) {
      dialog->ShowOk("Connect to internet",
                     "You need to be connected to the internet to send feedback. Please check your internet "
                     "connection and try again!",
                     "Ok", nullptr);
    }
    return;
  }
  ZbSupportMenu::instance().SubmitFeedback(ZbPlayerSettings::instance().GetName(), ConfigBase::instance().appName,
                                           CachedPlayerId());
}

// The connection is read only when this runs, so a later change shows at the next call or the next
// enabling.
void BugReportButton::UpdateButton() {
  if (!buttonUpdater) buttonUpdater = GetComponent<ButtonViewUpdate>();
  const bool connected = ZbSupportMenu::instance().isNetworkConnected();
  if (buttonUpdater) buttonUpdater->UpdateButtonView(connected);
  if (button) button->SetEnabled(connected);
}

void BugReportButton::OnSubmitBugReport() {
  const auto constants = ZbServerConstants::instance();
  ZbSupportMenu::instance().SubmitBugReport(ZbPlayerSettings::instance().GetName(),
                                            constants ? constants->appName : std::string(), CachedPlayerId());
}
