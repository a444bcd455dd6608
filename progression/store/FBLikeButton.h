#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// The social network like button: shows the coins a like pays and opens the page's like; it hides
// itself for good once the like was rewarded (the reward comes when the platform reports it).
class FBLikeButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FBLikeButton";

  engine::Color activeColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  engine::Color disabledColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
  engine::Ref<ui::Label> ballText;
  engine::Ref<ui::Sprite> bckSprite;

  void OnClick();

  void Start() override;
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
};
