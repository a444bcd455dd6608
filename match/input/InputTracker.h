#pragma once

#include "engine/Input.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

// Follows one finger (or the mouse) from the moment it touches the screen inside a viewport
// area until it lifts. Touches that begin on an ordinary screen widget (one without a
// ui::InputControl) are not tracked. A plain object, main thread only.
class InputTracker {
 public:
  int trackingFingerId = 0;
  // Viewport units of the main camera (0 to 1, origin bottom left).
  engine::Rect viewportArea{0.0f, 0.0f, 1.0f, 1.0f};

  InputTracker() = default;
  explicit InputTracker(engine::Rect area) : viewportArea(area) {}

  bool trackingTouch() const { return trackingTouch_; }
  engine::Vector3 firstTouchPosition() const { return firstTouchPosition_; }

  // True only in the frame tracking starts (already tracking: false).
  bool GetIsButtonDown();
  // True only in the frame tracking ends.
  bool GetIsButtonUp();
  bool isMouseDown();
  // The tracked touch's screen position while it is listed, else the mouse position.
  engine::Vector3 MousePosition() const;
  engine::Vector3 viewportPosition();
  engine::Vector3 offsetFromFirstTouch() const { return MousePosition() - firstTouchPosition_; }
  bool GetTrackedTouch(engine::Touch& touch) const;
  bool isInsideViewportArea(engine::Vector3 viewportPos) const;

 private:
  // Inside the area and not on an ordinary widget.
  bool CanStartAt(engine::Vector3 screenPos) const;

  bool trackingTouch_ = false;
  engine::Vector3 firstTouchPosition_;
};
