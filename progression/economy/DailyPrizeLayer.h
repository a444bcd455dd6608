#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class Sprite;
class Particle2D;
}  // namespace ui

// The plain daily prize screen: today's prize of the streak and tomorrow's; a click collects
// today's prize when it is due, else closes the screen.
class DailyPrizeLayer : public UILayer {
 public:
  engine::Ref<ui::Sprite> coinSprite;
  engine::Ref<ui::Label> collectText;
  engine::Ref<ui::Label> coinLabel;
  engine::Ref<ui::Sprite> button;
  engine::Ref<ui::Label> tomorrowCoins;
  engine::Ref<engine::GameObject> particles;

  // Builds the screen (hidden) under parent.
  static engine::Ref<DailyPrizeLayer> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

  void UpdateView();
  void OnClick();

  void OnEnable() override;
  void OnDisable() override;
};
