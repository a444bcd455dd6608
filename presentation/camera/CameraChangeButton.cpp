/*
 * Turns a view number into one of the used camera groups and passes it to the camera, the saved
 * settings and the label. Waking and clicking both go through SetCameraView, which does all the
 * wrapping and checking.
 */
#include "presentation/camera/CameraChangeButton.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "presentation/camera/CameraBehavioursDB.h"
#include "presentation/camera/TTCameraController.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace {

// Prefers the controller's own database, because a view is an index into the used groups: counted
// in another database, the same number could mean another group.
std::shared_ptr<CameraBehavioursDB> DatabaseOf(const engine::Ref<TTCameraController>& controller) {
  if (controller && controller->database) return controller->database;
  return CameraBehavioursDB::instance();
}

}  // namespace

void CameraChangeButton::Awake() {
  if (const engine::Ref<ui::Button> button = gameObject()->GetComponent<ui::Button>()) {
    const engine::Ref<CameraChangeButton> me(this);
    button->onClick.push_back([me] {
      if (me) me->OnClick();
    });
  }
  SetCameraView(ZbPlayerSettings::instance().Model().usedCameraView);
}

void CameraChangeButton::SetCameraView(int usedCameraView) {
  const std::shared_ptr<CameraBehavioursDB> db = DatabaseOf(cameraController);
  const std::vector<CameraGroupType> groups = db ? db->UsedCameraGroupTypes() : std::vector<CameraGroupType>{};
  if (groups.empty()) {
    engine::Log::Error("No camera behaviour belongs to a camera group; the camera view cannot change");
    // The camera has not changed, so the label shows the group it is still using.
    if (label && cameraController) label->SetText(CameraGroupName(cameraController->activeGroup));
    return;
  }
  const int n = static_cast<int>(groups.size());
  // Wraps in both directions: with three groups, view 3 becomes 0 and view -1 becomes 2.
  const int index = ((usedCameraView % n) + n) % n;
  const CameraGroupType group = groups[static_cast<std::size_t>(index)];
  // A camera that has not woken yet (no database) takes the saved view itself when it does.
  if (cameraController && cameraController->database) cameraController->ChangeCameraGroup(group);
  // Every match start applies the saved view: only a different one is written.
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  if (settings.Model().usedCameraView != index) {
    settings.Model().usedCameraView = index;
    settings.Save();
  }
  if (label) label->SetText(CameraGroupName(group));
}

// May pass an index one past the last group; SetCameraView wraps it back to the first.
void CameraChangeButton::OnClick() { SetCameraView(ZbPlayerSettings::instance().Model().usedCameraView + 1); }
