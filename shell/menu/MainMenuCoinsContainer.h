#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/EventSystem.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// The free-coins button: green with the gift while it is ready, red with the time left otherwise.
class MainMenuCoinsContainer : public engine::Component, public ui::EventHandler {
 public:
  engine::Ref<ui::Label> label;
  engine::Ref<ui::Sprite> button;
  float time = 0.0f;
  float updateTime = 0.25f;

  // Shows the ready or the waiting form.
  void Refresh();

  void OnEnable() override;
  void Update() override;
  void OnClick() override;
};

// The player's name, flag and level on the main menu. The name is shown as typed: markup in it
// is not read.
class PlayerButtonMain : public engine::Component {
 public:
  engine::Ref<ui::Label> name;
  engine::Ref<ui::Label> stars;
  engine::Ref<ui::Sprite> flag;

  void OnEnable() override;
};
