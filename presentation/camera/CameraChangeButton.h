#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Label;
}
class TTCameraController;

// The HUD button that steps the match camera through the used camera groups and keeps the choice
// as the saved player's camera view.
class CameraChangeButton : public engine::Component {
 public:
  engine::Ref<TTCameraController> cameraController;
  engine::Ref<ui::Label> label;

  // The group of the view (modulo the used groups) for the camera; the saved view becomes that
  // index (written only when it differs) and the label the group's name. Without used groups: an
  // error and nothing changes.
  void SetCameraView(int usedCameraView);
  void OnClick();

  // Applies the saved view (normalising an out-of-range one) and binds the click.
  void Awake() override;
};
