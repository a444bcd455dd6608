#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "ui/EventSystem.h"

namespace ui {

// A screen area that tracks the presses, drags and touches that begin on it, and keeps
// following each touch until it ends, even outside the area. The object needs a ui::Collider.
// Its flags and touch lists hold for the frame; they are cleared after the frame's updates.
class InputControl : public engine::Component, public EventHandler {
 public:
  struct Touch {
    engine::Vector3 pos;  // pixels, z 0
    int id = -1;
    bool isDown = false;  // began in this frame
    bool isUp = false;    // ended or was cancelled in this frame
  };

  bool buttonDown = false;            // a press began on the control in this frame
  bool buttonUp = false;              // the primary mouse button went up in this frame
  bool mouseButton = false;           // a press began on the control and the button is still held
  std::vector<Touch> touches;         // press and drag notifications of this frame
  std::vector<Touch> trackedTouches;  // touches that began on the control and have not ended

  // The most recently created or enabled control (may be empty or destroyed).
  static engine::Ref<InputControl> activeControl();
  static bool activeButtonDown();
  static bool activeMouseButton();

  // The tracked touch with that id; with none: position 0, id -1, isUp set.
  Touch GetTouch(int id) const;
  static int GetTouchIndex(int id, const std::vector<Touch>& list);
  static int GetOrCreateTouchIndex(int id, std::vector<Touch>& list);
  // The first tracked touch that began in this frame; with none: position 0, id -1, flags clear.
  Touch firstDownTouch() const;
  bool isTrackedTouchDown() const;
  void Clear();
  void ClearTrackedTouches() { trackedTouches.clear(); }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnPress(bool isPressed) override;
  void OnDrag(engine::Vector2 delta) override;
  bool TakesDrag() const override { return true; }

 private:
  static engine::Ref<InputControl>& Active();
};

}  // namespace ui
