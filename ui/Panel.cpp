#include "ui/Panel.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace ui {

float Panel::finalAlpha() const {
  const auto parent = transform()->parent();
  return alpha_ * AlphaAbove(parent.get());
}

float Panel::AlphaAbove(const engine::Transform* transform) {
  float alpha = 1.0f;
  for (const engine::Transform* t = transform; t != nullptr; t = t->parent().get()) {
    if (auto panel = t->GetComponent<Panel>()) alpha *= panel->alpha();
  }
  return alpha;
}

bool Panel::InWorld(const engine::Transform* transform) {
  for (const engine::Transform* t = transform; t != nullptr; t = t->parent().get()) {
    if (auto panel = t->GetComponent<Panel>(); panel && panel->worldSpace) return true;
  }
  return false;
}

std::array<engine::Vector3, 4> Panel::worldCorners() const {
  const engine::Vector3 p = transform()->position();
  if (!clipping) return {p, p, p, p};
  const engine::Vector3 scale = transform()->lossyScale();
  const float cx = p.x + clipOffset.x * scale.x;
  const float cy = p.y + clipOffset.y * scale.y;
  const float hw = clipSize.x * 0.5f * scale.x;
  const float hh = clipSize.y * 0.5f * scale.y;
  return {engine::Vector3(cx - hw, cy - hh, p.z), engine::Vector3(cx - hw, cy + hh, p.z),
          engine::Vector3(cx + hw, cy + hh, p.z), engine::Vector3(cx + hw, cy - hh, p.z)};
}

void Panel::MoveTo(engine::Vector3 localPosition) {
  const engine::Vector3 before = transform()->localPosition();
  transform()->SetLocalPosition(localPosition);
  clipOffset.x -= localPosition.x - before.x;
  clipOffset.y -= localPosition.y - before.y;
}

engine::Ref<Panel> Panel::FindClipping(const engine::Transform* transform) {
  for (const engine::Transform* t = transform; t != nullptr; t = t->parent().get()) {
    if (auto panel = t->GetComponent<Panel>(); panel && panel->clipping) return panel;
  }
  return {};
}

}  // namespace ui
