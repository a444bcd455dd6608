#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace ui {
class Sprite;
}

// One band of the timing dial: two mirrored handles filled in proportion to the band's width.
class QualityDisplayRotLayer : public engine::Component {
 public:
  engine::Ref<ui::Sprite> leftHandle;
  engine::Ref<ui::Sprite> rightHandle;
  float maxRange = 0.25f;  // the fill of a band of width 1

  void SetColor(engine::Color color);
  void SetDepth(int depth);
  // Both handles' fill = clamp(range, 0, 1) x maxRange.
  void SetRange(float range);
};
