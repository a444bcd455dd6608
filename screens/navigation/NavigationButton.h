#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "ui/Button.h"

// A button that pushes or pops a screen layer without code.
class NavigationButton : public ui::Button {
 public:
  enum class NavigationType { PushLayer = 0, PopLayer = 1 };

  NavigationType navigationType = NavigationType::PushLayer;
  engine::Ref<engine::GameObject> pushLayer;
  bool popBeforePush = false;
  bool dragHighlight = false;

  NavigationButton();

  // Enabled with an enabled collider; false without a collider.
  bool isEnabled() const override;
  void SetIsEnabled(bool value) override;
  // Tints towards the default colour or the disabled colour (at once when immediate).
  void UpdateColor(bool shouldBeEnabled, bool immediate);

  void OnEnable() override;
  void OnPress(bool isPressed) override;
  void OnHover(bool isOver) override;
  void OnSelect(bool selected) override;
  void OnDragOver(engine::Ref<engine::GameObject> dragged) override;
  void OnDragOut(engine::Ref<engine::GameObject> dragged) override;
  void OnClick() override;

 private:
  bool DragReaches() const;
};
