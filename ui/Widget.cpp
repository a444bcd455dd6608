#include "ui/Widget.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/CanvasScaler.h"
#include "ui/Panel.h"

namespace ui {

namespace {

std::vector<Widget*>& LiveWidgets() {
  // Never destroyed: objects kept in statics may outlive every other static at exit.
  static auto& live = *new std::vector<Widget*>();
  return live;
}

}  // namespace

Widget::Widget() { LiveWidgets().push_back(this); }

Widget::~Widget() {
  auto& live = LiveWidgets();
  if (const auto it = std::find(live.begin(), live.end(), this); it != live.end()) live.erase(it);
}

const std::vector<Widget*>& Widget::all() { return LiveWidgets(); }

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

engine::Vector2 PivotOffset(Pivot pivot) {
  switch (pivot) {
    case Pivot::TopLeft: return {0.0f, 1.0f};
    case Pivot::Top: return {0.5f, 1.0f};
    case Pivot::TopRight: return {1.0f, 1.0f};
    case Pivot::Left: return {0.0f, 0.5f};
    case Pivot::Center: return {0.5f, 0.5f};
    case Pivot::Right: return {1.0f, 0.5f};
    case Pivot::BottomLeft: return {0.0f, 0.0f};
    case Pivot::Bottom: return {0.5f, 0.0f};
    case Pivot::BottomRight: return {1.0f, 0.0f};
  }
  return {0.5f, 0.5f};
}

std::array<engine::Vector3, 4> Widget::worldCorners() const {
  const engine::Vector2 p = PivotOffset(pivot_);
  const float w = static_cast<float>(width_);
  const float h = static_cast<float>(height_);
  const float x0 = -p.x * w;
  const float y0 = -p.y * h;
  const engine::Transform& t = *transform();
  return {t.TransformPoint(engine::Vector3(x0, y0, 0)), t.TransformPoint(engine::Vector3(x0, y0 + h, 0)),
          t.TransformPoint(engine::Vector3(x0 + w, y0 + h, 0)), t.TransformPoint(engine::Vector3(x0 + w, y0, 0))};
}

void Widget::UpdateHorizontalAnchors() {
  // The window's edges in the screens' units, margins beside the reference screen included.
  const engine::Rect visible = CanvasScaler::visibleRect();
  const float left = visible.x + leftAnchor.relative * visible.width + static_cast<float>(leftAnchor.absolute);
  const float right = visible.x + rightAnchor.relative * visible.width + static_cast<float>(rightAnchor.absolute);
  const float scale = transform()->lossyScale().x;
  const float extent = right - left;
  width_ = scale != 0.0f ? static_cast<int>(extent / scale) : 0;
  engine::Vector3 position = transform()->position();
  position.x = left + PivotOffset(pivot_).x * extent;
  transform()->SetPosition(position);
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
