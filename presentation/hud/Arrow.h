#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Transform;
}
namespace ui {
class Widget;
}

// An on-screen arrow of colourable parts with a scale pulse. The human player places, turns,
// sizes and hides its object directly.
class Arrow : public engine::Component {
 public:
  std::vector<engine::Ref<ui::Widget>> colorableParts;
  engine::Ref<engine::Transform> widgetToAnimate;
  float maxScale = 2.0f;
  float minScale = 2.0f;
  float duration = 0.1f;

  // Every part takes the colour and keeps its own alpha.
  void SetColor(engine::Color color);
  // From minScale on all axes, the toolkit's scale tween to maxScale over duration.
  void AnimateSelection();
};
