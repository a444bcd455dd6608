#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// A short message that fades in, stays 2 s and fades out without blocking the screen. Its texts
// come from the other player, so they are shown as sent: markup in them is not read.
class MessageDisplay : public engine::Component {
 public:
  engine::Ref<ui::Label> label;
  engine::Ref<ui::Sprite> bck;
  float bckAlpha = 0.67578125f;

  // Ends a message on show and shows this one.
  void TweenMessage(const std::string& message);

  void Awake() override { bckAlpha = 0.67578125f; }

 private:
  engine::Routine Display();
};
