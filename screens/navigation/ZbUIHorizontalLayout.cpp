/*
 * Splits a container's width evenly among child widgets and moves each into its slot. Screen
 * resizes, layer changes and enabling lead to LayoutTimes, whose coroutine repeats Layout over
 * successive frames. Layout works from the list children() gathers, and does nothing without a
 * container or children.
 */
#include "screens/navigation/ZbUIHorizontalLayout.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/UICamera.h"
#include "ui/Widget.h"

namespace {
// Share of the width from a widget's left edge to its pivot.
float PivotOffsetX(ui::Pivot pivot) {
  switch (pivot) {
    case ui::Pivot::TopLeft:
    case ui::Pivot::Left:
    case ui::Pivot::BottomLeft: return 0.0f;
    case ui::Pivot::TopRight:
    case ui::Pivot::Right:
    case ui::Pivot::BottomRight: return 1.0f;
    default: return 0.5f;
  }
}
}  // namespace

void ZbUIHorizontalLayout::Awake() {
  const engine::Ref<ZbUIHorizontalLayout> self(this);
  auto relayout = [self]() {
    // Connections last until OnDestroy, so events also arrive while the object is inactive;
    // OnEnable catches up later.
    if (self && self->gameObject()->activeInHierarchy()) self->LayoutTimes(2);
  };
  connections_.push_back(ui::UICamera::onScreenResize().Connect(relayout));
  connections_.push_back(NavigationManager::onLayerChanged().Connect(relayout));
}

bool ZbUIHorizontalLayout::SortByName(const engine::Ref<engine::Transform>& a,
                                      const engine::Ref<engine::Transform>& b) {
  return a->gameObject()->name() < b->gameObject()->name();
}

const std::vector<engine::Ref<engine::Transform>>& ZbUIHorizontalLayout::children() {
  // An empty result is searched for again on the next call; a filled list stays as it is, whatever
  // children are added or toggled later.
  if (!mChildren.empty()) return mChildren;
  const engine::Ref<engine::Transform> self = transform();
  for (int i = 0; i < self->childCount(); ++i) {
    const engine::Ref<engine::Transform> child = self->GetChild(i);
    if (!child->GetComponent<ui::Widget>()) continue;
    if (hideInactive && !child->gameObject()->activeSelf()) continue;
    mChildren.push_back(child);
  }
  // Stable, so children with equal names keep their sibling order.
  if (sorted) std::stable_sort(mChildren.begin(), mChildren.end(), &SortByName);
  return mChildren;
}

void ZbUIHorizontalLayout::Layout() {
  if (!isActiveAndEnabled() || !container) return;
  const auto& list = children();
  if (list.empty()) return;
  const int n = static_cast<int>(list.size());
  // Integer division: 301 across 3 children gives 100 each, with 1 pixel left over at the right.
  const int w = container->width() / n;
  // The container's left edge in this object's local space (screen pixels, no scale).
  const float left = container->screenRect().xMin() - transform()->position().x;
  for (int i = 0; i < n; ++i) {
    const engine::Ref<engine::Transform>& child = list[static_cast<size_t>(i)];
    // A child gone since collection still counts in n, so its slot stays blank.
    if (!child) continue;
    const engine::Ref<ui::Widget> widget = child->GetComponent<ui::Widget>();
    widget->SetDimensions(w, widget->height());
    const float width = static_cast<float>(widget->width());
    engine::Vector3 p = child->localPosition();
    // With left -150, width 100 and a centre pivot, child 1 lands at -150 + 100 + 50 = 0.
    p.x = left + static_cast<float>(i) * width + PivotOffsetX(widget->pivot()) * width;
    child->SetLocalPosition(p);
  }
}

void ZbUIHorizontalLayout::LayoutTimes(int times) {
  // Stopped before the active check, so an inactive object ends its old series too.
  if (routine_.IsRunning()) StopCoroutine(routine_);
  if (!gameObject()->activeInHierarchy()) return;
  routine_ = StartCoroutine(LayoutRoutine(times));
}

engine::Routine ZbUIHorizontalLayout::LayoutRoutine(int times) {
  for (int i = 0; i < times; ++i) {
    Layout();
    if (i + 1 < times) co_await engine::NextFrame{};
  }
}
