/*
 * Steps the saved camera view through the human cameras of CameraSettings when clicked. The view
 * is stored in the player's settings, so the label and currentCameraBehaviour both read it from
 * there and the component keeps no copy.
 */
#include "presentation/camera/CameraButton.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace {

int HumanCameraCount(const std::shared_ptr<CameraSettings>& settings) {
  return settings ? static_cast<int>(settings->humanCameras.size()) : 0;
}

// Keeps negative values in range as well: -1 with n = 3 gives -1, then 2, then 2. n must not be 0,
// so callers check the count first.
int Wrap(int value, int n) { return ((value % n) + n) % n; }

}  // namespace

void CameraButton::Awake() {
  if (const engine::Ref<ui::Button> button = gameObject()->GetComponent<ui::Button>()) {
    const engine::Ref<CameraButton> me(this);
    button->onClick.push_back([me] {
      // The handler stays in the button's list, so it tests the reference in case this component
      // is gone by then.
      if (me) me->OnClick();
    });
  }
  UpdateLabel();
}

void CameraButton::UpdateLabel() {
  if (label) label->SetText(std::to_string(ZbPlayerSettings::instance().Model().usedCameraView));
}

const CameraSettings::HumanCamera* CameraButton::currentCameraBehaviour() const {
  const std::shared_ptr<CameraSettings> settings = CameraSettings::instance();
  const int n = HumanCameraCount(settings);
  if (n == 0) return nullptr;
  // Points into the settings' own list, so it is valid only while that asset and its list stay
  // unchanged.
  return &settings
              ->humanCameras[static_cast<std::size_t>(Wrap(ZbPlayerSettings::instance().Model().usedCameraView, n))];
}

void CameraButton::OnClick() {
  const int n = HumanCameraCount(CameraSettings::instance());
  if (n == 0) {
    engine::Log::Error("No first-generation human cameras (CameraSettings); the camera view cannot change");
    return;
  }
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  player.Model().usedCameraView = Wrap(player.Model().usedCameraView + 1, n);
  player.Save();
  UpdateLabel();
  // Raised last, so a listener that asks for the current camera gets the new view, already saved.
  if (!onCameraChanged_.empty()) onCameraChanged_.Raise();
}
