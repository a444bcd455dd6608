#include "ui/Widget.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/Panel.h"

namespace ui {

float Widget::finalAlpha() const { return alpha() * Panel::AlphaAbove(transform().get()); }

engine::Rect Widget::screenRect() const {
  const engine::Vector3 position = transform()->position();
  const engine::Vector3 scale = transform()->lossyScale();
  const float w = static_cast<float>(width_) * scale.x;
  const float h = static_cast<float>(height_) * scale.y;
  // Offsets of the pivot from the lower-left corner, as fractions of the size.
  float px = 0.5f;
  float py = 0.5f;
  switch (pivot_) {
    case Pivot::TopLeft:
      px = 0.0f;
      py = 1.0f;
      break;
    case Pivot::Top: py = 1.0f; break;
    case Pivot::TopRight:
      px = 1.0f;
      py = 1.0f;
      break;
    case Pivot::Left: px = 0.0f; break;
    case Pivot::Center: break;
    case Pivot::Right: px = 1.0f; break;
    case Pivot::BottomLeft:
      px = 0.0f;
      py = 0.0f;
      break;
    case Pivot::Bottom: py = 0.0f; break;
    case Pivot::BottomRight:
      px = 1.0f;
      py = 0.0f;
      break;
  }
  return {position.x - px * w, position.y - py * h, w, h};
}

bool Widget::isVisible() const { return isActiveAndEnabled() && finalAlpha() > 0.001f; }

std::array<engine::Vector3, 4> Widget::worldCorners() const {
  const engine::Rect r = screenRect();
  const float z = transform()->position().z;
  return {engine::Vector3(r.xMin(), r.yMin(), z), engine::Vector3(r.xMin(), r.yMax(), z),
          engine::Vector3(r.xMax(), r.yMax(), z), engine::Vector3(r.xMax(), r.yMin(), z)};
}

namespace {

void Encapsulate(const engine::Transform* t, bool& any, engine::Bounds& bounds) {
  if (!t->gameObject()->activeSelf()) return;
  if (auto widget = t->GetComponent<Widget>(); widget && widget->enabled()) {
    for (const engine::Vector3& corner : widget->worldCorners()) {
      if (!any) {
        bounds = engine::Bounds(corner, engine::Vector3::zero());
        any = true;
      } else {
        bounds.Encapsulate(corner);
      }
    }
  }
  for (int i = 0; i < t->childCount(); ++i) Encapsulate(t->GetChild(i).get(), any, bounds);
}

}  // namespace

engine::Bounds Widget::CalculateWorldBounds(const engine::Transform* root) {
  if (root == nullptr) return {};
  bool any = false;
  engine::Bounds bounds(root->position(), engine::Vector3::zero());
  Encapsulate(root, any, bounds);
  return bounds;
}

}  // namespace ui
