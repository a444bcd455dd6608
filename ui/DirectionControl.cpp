#include "ui/DirectionControl.h"

namespace ui {

void DirectionControl::Update() {
  if (down) direction += desiredDirection;
  if (isKey1) {
    if (down != prevDown) {
      key1Down = down;
      key1Up = !down;
    }
    key1Pressed = down;
  }
  prevDown = down;
}

void DirectionControl::LateUpdate() {
  direction = engine::Vector3::zero();
  key1Down = false;
  key1Up = false;
}

}  // namespace ui
