#pragma once

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

// The landing marker on the table. Stand-in: it keeps where and in which colour it was last shown
// and for how long; it animates nothing.
class BallMarker : public engine::Component {
 public:
  bool visible = false;
  engine::Vector3 position;
  engine::Color color;
  float duration = 0;
  int shown = 0;

  void ShowOnPos(engine::Vector3 pos, engine::Color colour, float seconds) {
    visible = true;
    position = pos;
    color = colour;
    duration = seconds;
    ++shown;
  }
  void Hide() { visible = false; }
};
