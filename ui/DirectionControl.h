#pragma once

#include "engine/Component.h"
#include "engine/math/Vector3.h"
#include "ui/EventSystem.h"

namespace ui {

// An on-screen button that adds its direction to the shared movement direction while held; the
// action control also drives the shared action key. The shared values are built in the frame's
// updates and cleared after them, so a reader sees them when it updates after the controls
// (created after them).
class DirectionControl : public engine::Component, public EventHandler {
 public:
  static inline engine::Vector3 direction;
  static inline bool key1Down = false;
  static inline bool key1Pressed = false;
  static inline bool key1Up = false;

  bool down = false;
  bool prevDown = false;
  engine::Vector3 desiredDirection;
  bool isKey1 = false;

  void Awake() override { direction = engine::Vector3::zero(); }
  void OnPress(bool isPressed) override { down = isPressed; }
  void Update() override;
  void LateUpdate() override;
};

}  // namespace ui
