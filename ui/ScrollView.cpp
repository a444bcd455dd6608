#include "ui/ScrollView.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/Panel.h"

namespace ui {

engine::Ref<Panel> ScrollView::panel() const { return GetComponent<Panel>(); }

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
