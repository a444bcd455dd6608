#pragma once

#include <string>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Button;
class Label;
class Sprite;
}  // namespace ui

// The small controls of the settings list.

// The look of an on/off button: its sprite and "<name> : On" or "Off".
class ButtonViewUpdate : public engine::Component {
 public:
  engine::Ref<ui::Label> label;
  engine::Ref<ui::Sprite> sprite;
  std::string onSpriteName = "btn-green";
  std::string offSpriteName = "btn-red";

  void UpdateButtonView(bool isOn);
  void UpdateButtonView(const std::string& baseAttrName, bool isOn);
};

// The notifications switch; switching off cancels the scheduled local notifications.
class NotificationsToggleManager : public engine::Component {
 public:
  engine::Ref<ButtonViewUpdate> buttonUpdater;

  void OnEnable() override { UpdateButton(); }
  void UpdateButton();
  void OnToggleNotifications();
};

// The hand the player holds the racket in (the saved HandednessSettings).
class HandednessSelector : public engine::Component {
 public:
  engine::Ref<ui::Sprite> rightHand;
  engine::Ref<ui::Sprite> leftHand;
  std::string selectedSprite = "button-plastic-green";
  std::string deselectedSprite = "button-plastic";
  // Redraws of the buttons so far.
  int redraws = 0;

  void OnEnable() override { DisplayButtons(); }
  void DisplayButtons();
  void OnSelectRight() { Select(0); }
  void OnSelectLeft() { Select(1); }

 private:
  void Select(int hand);
};

// A volume slider of the settings (music or sound effects), 0..1 over 0..100. The mixer follows
// every change; the saved volume is written when the screen is hidden. Stand-in for the widget
// toolkit's slider: the scene's control sets `sliderValue` and calls UpdateValue.
class VolumeToggleManager : public engine::Component {
 public:
  engine::Ref<ui::Label> value;
  float sliderValue = 0.0f;

  void OnEnable() override;
  void OnDisable() override;
  // The label shows the whole volume or "Mute" and the mixer takes it.
  void UpdateValue();
  void SetSliderValue(float v) {
    sliderValue = v;
    UpdateValue();
  }

 protected:
  virtual float& StoredVolume() = 0;
  virtual void Apply(int volume) = 0;
};

class MusicToggleManager : public VolumeToggleManager {
 protected:
  float& StoredVolume() override;
  void Apply(int volume) override;
};

class SfxToggleManager : public VolumeToggleManager {
 public:
  // Played when a drag ends, so the player hears the new volume.
  engine::Ref<engine::AudioSource> sound;
  void OnDragFinished() {
    if (sound) sound->Play();
  }

 protected:
  float& StoredVolume() override;
  void Apply(int volume) override;
};

// Feedback: the support page with the player's name, the app and the player id; without a
// network a dialog says so.
class FeedbackButton : public engine::Component {
 public:
  engine::Ref<ButtonViewUpdate> buttonUpdater;
  void OnSubmitFeedback();
};

// The bug report page; the button is off without a network.
class BugReportButton : public engine::Component {
 public:
  engine::Ref<ButtonViewUpdate> buttonUpdater;
  engine::Ref<ui::Button> button;
  void OnEnable() override { UpdateButton(); }
  void UpdateButton();
  void OnSubmitBugReport();
};
