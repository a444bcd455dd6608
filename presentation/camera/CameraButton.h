#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "presentation/camera/CameraSettings.h"

namespace ui {
class Label;
}

// The racket-only player's camera button: cycles the saved camera view through the
// first-generation human cameras and shows its number.
class CameraButton : public engine::Component {
 public:
  engine::Ref<ui::Label> label;
  engine::Sink<> onCameraChanged() { return onCameraChanged_.sink(); }

  void UpdateLabel();
  // The human camera of the saved view; null without human cameras.
  const CameraSettings::HumanCamera* currentCameraBehaviour() const;
  // Next view modulo the human cameras, saved; without human cameras an error and no change.
  void OnClick();

  void Awake() override;

 private:
  engine::Signal<> onCameraChanged_;
};
