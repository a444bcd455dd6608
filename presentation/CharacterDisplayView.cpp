#include "presentation/CharacterDisplayView.h"

void CharacterDisplayView::ShowAll(float cameraWidth) {
  cameraWidth_ = cameraWidth;
  shown_ = true;
}

void CharacterDisplayView::ShowView(engine::Vector3 position, engine::Quaternion rotation,
                                    const CharacterRotationController::RotationControllerSettings& settings,
                                    bool isEnabled) {
  cameraPosition_ = position;
  cameraRotation_ = rotation;
  settings_ = settings;
  rotationEnabled_ = isEnabled;
}

void CharacterDisplayView::ShowView(ViewType viewType, bool rotationEnabled) {
  for (const StoredView& view : views) {
    if (view.viewType == viewType) {
      ShowView(view.position, view.rotation, view.settings, rotationEnabled);
      return;
    }
  }
}
