#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "ui/EventSystem.h"
#include "ui/Widget.h"

// The spin wheel's lever: the handle follows the touch up and down its track; it counts as
// pressed while in the lower half, and letting go there is a click. Released, it springs back.
class PullButton : public engine::Component, public ui::EventHandler {
 public:
  std::function<void(bool)> onPressed;
  std::function<void()> onClick;
  // The handle (this object's widget when not set).
  engine::Ref<ui::Widget> target;
  // The widget spanning the lever's travel.
  engine::Ref<ui::Widget> container;
  float returnSpeed = 5.0f;
  bool buttonPressed = false;

  // Moves the handle to the world height (clamped to the track) and reports a change of state.
  void DragTo(float worldY);

  void Awake() override;
  void Update() override;
  void OnPress(bool isPressed) override;
  void OnDrag(engine::Vector2 delta) override;
  bool TakesDrag() const override { return true; }

 private:
  engine::Vector3 restPosition_;
  bool returning_ = false;
};
