#pragma once

#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
}
class RacketControlDataSender;

// The racket phone's calibration: held pointing at the game phone's screen, the submit button
// sends one touched sample; the autosend button switches the stream of samples on and off.
class CallibrationControllerLayer : public UILayer {
 public:
  engine::Ref<RacketControlDataSender> racket;
  engine::Ref<ui::Label> autosendButtonLabel;
  engine::Ref<ui::Label> attitude;
  engine::Ref<ui::Label> rotationRate;
  engine::Ref<ui::Label> rotationRateUnbiased;

  void OnCallibrationSubmitted();
  void PressAutoSendingButton();

  void OnEnable() override;
  void Update() override;
};
