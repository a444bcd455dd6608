#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Sprite;
}  // namespace ui

// The mood indicator beside the inbox: the sprite of the player's mood (MoodConfig), and the
// explanation of how to raise it.
class MoodDisplayController : public engine::Component {
 public:
  engine::Ref<ui::Sprite> display;

  void OnEnable() override { UpdateSprite(); }
  void Update() override { UpdateSprite(); }
  void UpdateSprite();
  void OnClickExplanation();
};
