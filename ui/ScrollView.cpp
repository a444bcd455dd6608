#include "ui/ScrollView.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Bounds.h"
#include "ui/Panel.h"
#include "ui/Widget.h"

namespace ui {

engine::Ref<Panel> ScrollView::panel() const { return GetComponent<Panel>(); }

float ScrollView::Scroll(engine::Vector2 delta) {
  const engine::Ref<Panel> clip = panel();
  if (!clip) return 0.0f;
  if (const engine::Ref<SpringPanel> spring = GetComponent<SpringPanel>()) spring->SetEnabled(false);
  const engine::Vector3 start = transform()->localPosition();
  const engine::Vector3 wanted(canMoveHorizontally() ? delta.x : 0.0f, canMoveVertically() ? delta.y : 0.0f, 0.0f);
  clip->MoveTo(start + wanted);
  // Back inside the limits, measured on the screen (world) and turned into a local move.
  const auto corners = clip->worldCorners();
  const engine::Bounds content = Widget::CalculateWorldBounds(transform().get());
  engine::Vector3 fix;
  const auto limit = [](float clipMin, float clipMax, float min, float max) {
    if (max - min <= clipMax - clipMin) {
      // Content that fits stays inside the clip.
      if (min < clipMin) return clipMin - min;
      if (max > clipMax) return clipMax - max;
      return 0.0f;
    }
    // Larger content leaves no gap at either edge.
    if (min > clipMin) return clipMin - min;
    if (max < clipMax) return clipMax - max;
    return 0.0f;
  };
  fix.x = limit(corners[0].x, corners[2].x, content.min().x, content.max().x);
  fix.y = limit(corners[0].y, corners[2].y, content.min().y, content.max().y);
  const engine::Vector3 localFix = transform()->parent() ? transform()->parent()->InverseTransformVector(fix) : fix;
  const engine::Vector3 end =
      start + wanted +
      engine::Vector3(canMoveHorizontally() ? localFix.x : 0.0f, canMoveVertically() ? localFix.y : 0.0f, 0.0f);
  clip->MoveTo(end);
  return (end - start).magnitude();
}

engine::Ref<SpringPanel> SpringPanel::Begin(engine::Ref<engine::GameObject> go, engine::Vector3 target,
                                            float strength) {
  if (!go) return {};
  engine::Ref<SpringPanel> spring = go->GetComponent<SpringPanel>();
  if (!spring) spring = go->AddComponent<SpringPanel>();
  if (!spring) return spring;
  spring->target = target;
  spring->strength = strength;
  spring->SetEnabled(true);
  return spring;
}

void SpringPanel::Update() {
  const engine::Vector3 current = transform()->localPosition();
  const float share = 1.0f - std::exp(-strength * engine::Time::unscaledDeltaTime());
  engine::Vector3 next = current + (target - current) * share;
  const bool arrived = (next - target).magnitude() < 0.01f;
  if (arrived) next = target;
  if (auto clip = GetComponent<Panel>()) {
    clip->MoveTo(next);
  } else {
    transform()->SetLocalPosition(next);
  }
  if (arrived) SetEnabled(false);
}

}  // namespace ui
