#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui

// The timed free gift's button: "Collect" and the amount while the gift can be collected (with a
// hint arrow for the first collections), else a countdown rewritten every frame. A click collects
// the gift and animates it on the tokens counter, or says when the gift comes again.
class FreeCoinsButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FreeCoinsButton";

  engine::Ref<ui::Label> coinText;
  engine::Ref<ui::Sprite> button;
  int32_t maxTimesToShowCollectCoins = 10;
  bool isButtonActive = false;
  engine::Ref<engine::GameObject> arrow;
  std::string activeButtonSpriteName = "Button.Affirmative";
  std::string nonActiveButtonSpriteName = "Button.No";
  engine::Ref<ui::Widget> currencySprite;

  void UpdateButton();
  void SetTimeToButton();
  void OnClick();

  void OnEnable() override { UpdateButton(); }
  void Update() override;
};
