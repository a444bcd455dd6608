#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Sprite;
}

// The head and tail sprites of a drawn swipe.
class SwipeTrail : public engine::Component {
 public:
  engine::Ref<ui::Sprite> head;
  engine::Ref<ui::Sprite> tail;

  // Head and tail.
  void SetAlpha(float alpha);
  // Tail only.
  void SetHeight(int height);
  // Head and tail.
  void SetWidth(int width);
};
