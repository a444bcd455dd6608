#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}
namespace ui {
class Widget;
}

// Keeps its widget over the screen point of a scene transform (nothing while none is set); the
// widget shows `alpha` while its object is active.
class FollowObjectOnScreen : public engine::Component {
 public:
  engine::Ref<engine::Transform> transformToFollow;
  float alpha = 1;
  engine::Ref<ui::Widget> widget;

  void Awake() override;
  void Update() override;
};
