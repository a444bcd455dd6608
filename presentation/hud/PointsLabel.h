#pragma once

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace ui {
class Label;
}

// The floating number of points a shot earned, at the HUD point of a scene point (followed every
// frame): it shrinks from 1.5 to 0.5 over `duration`, fading in and out (real time).
class PointsLabel : public engine::Component {
 public:
  engine::Ref<ui::Label> label;
  float duration = 1.0f;
  float fadeInOut = 0.1f;
  FloatRange alphaRange{0.0f, 1.0f};
  engine::Vector3 worldPosition;
  int points = 0;

  void SetPoints(int newPoints, engine::Vector3 position, engine::Color color);
  // Clears the text; the object stays active.
  void Hide();

  // Follows the scene point while the label shows a value.
  void Update() override;

 private:
  void Place();
  engine::Routine ShowRoutine();
};
