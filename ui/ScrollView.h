#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace ui {

class Panel;

// Scrolls the content of the clipping panel on its own object along the axes it allows.
class ScrollView : public engine::Component {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };
  Movement movement = Movement::Horizontal;

  bool canMoveHorizontally() const { return movement != Movement::Vertical; }
  bool canMoveVertically() const { return movement != Movement::Horizontal; }
  // The clipping panel on this object; empty when none.
  engine::Ref<Panel> panel() const;
  // Moves the content by a drag (reference units) along the allowed axes, as far as it goes:
  // content larger than the clip leaves no gap at an edge of it, content that fits stays inside
  // it. Stops a spring that was moving the content. Returns how far it moved.
  float Scroll(engine::Vector2 delta);
};

// Moves a panel's local position towards a target on the real-time clock, each frame by the share
// 1 - e^(-strength * dt) of the way left, and keeps its clip rectangle in place (Panel::MoveTo).
// Arrives (and disables itself) once within 0.01 units.
class SpringPanel : public engine::Component {
 public:
  engine::Vector3 target;
  float strength = 10.0f;

  // Gets or adds the spring on the panel's object and starts it.
  static engine::Ref<SpringPanel> Begin(engine::Ref<engine::GameObject> go, engine::Vector3 target, float strength);
  void Update() override;
};

}  // namespace ui
