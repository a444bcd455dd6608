/*
 * Shows the phone's live motion readings on a panel, and lets two buttons send one touched sample
 * or toggle the sample stream. Enabling the panel switches the sensors on and the stream off; each
 * frame then copies the current readings into whichever labels are set.
 */
#include "multiplayer/local/CallibrationControllerLayer.h"

#include "engine/Application.h"
#include "engine/DeviceMotion.h"
#include "multiplayer/local/RacketControlDataSender.h"
#include "ui/Label.h"

void CallibrationControllerLayer::OnEnable() {
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  engine::DeviceMotion::SetGyroEnabled(true);
  engine::DeviceMotion::SetGyroUpdateInterval(0.01f);
  engine::DeviceMotion::SetCompassEnabled(true);
  // The stream starts off, so the label below has to offer enabling it. The text names what a
  // press will do, not the current state.
  if (racket) racket->sendDataContinuously = false;
  if (autosendButtonLabel) autosendButtonLabel->SetText("Enable Autosend");
}

void CallibrationControllerLayer::OnCallibrationSubmitted() {
  if (racket) racket->SendDataNow(true);
}

void CallibrationControllerLayer::PressAutoSendingButton() {
  if (!racket) return;
  racket->sendDataContinuously = !racket->sendDataContinuously;
  if (autosendButtonLabel) {
    autosendButtonLabel->SetText(racket->sendDataContinuously ? "Disable Autosend" : "Enable Autosend");
  }
}

void CallibrationControllerLayer::Update() {
  UILayer::Update();
  if (attitude) attitude->SetText(engine::DeviceMotion::attitude().eulerAngles().ToString());
  if (rotationRate) rotationRate->SetText(engine::DeviceMotion::rotationRate().ToString());
  if (rotationRateUnbiased) rotationRateUnbiased->SetText(engine::DeviceMotion::rotationRateUnbiased().ToString());
}
