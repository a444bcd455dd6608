/*
 * Scales an object so that its widgets take up a share of a panel's width or height, and moves it
 * to an anchor along that axis. Both components find their panel in Refit and leave the measuring
 * and placing to Fit. Awake subscribes Refit to screen and layer changes, and Refit calls Awake
 * itself if that has not happened yet. The horizontal component also counts its passes and
 * disables itself when it has made enough.
 */
#include "screens/ScaleToFitHorizontally.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Panel.h"
#include "ui/UICamera.h"
#include "ui/Widget.h"

namespace {

// The fit shared by both components, along one axis (0: x, 1: y). False when there was nothing
// to measure.
bool Fit(engine::Transform& t, const ui::Panel& panel, int axis, float space, bool shrinkOnly, float anchorWeight) {
  const engine::Bounds bounds = ui::Widget::CalculateWorldBounds(&t);
  const engine::Vector3 scale = t.localScale();
  const float size = axis == 0 ? bounds.size().x : bounds.size().y;
  // Dividing out the present scale keeps repeated fits from compounding: a size of 300 at scale
  // 1.5 measures 200. The floor of 0.01 prevents a division by zero.
  const float unscaled = size / std::max(axis == 0 ? scale.x : scale.y, 0.01f);
  if (unscaled == 0.0f) return false;
  const auto corners = panel.worldCorners();
  // bottom-left against bottom-right (x) or top-left (y)
  const engine::Vector3 far = axis == 0 ? corners[3] : corners[1];
  const float extent = axis == 0 ? std::fabs(corners[0].x - far.x) : std::fabs(corners[0].y - far.y);
  // With space 0.9, an extent of 1000 and an unscaled size of 600, s is 1.5; shrinkOnly would cut
  // that to 1.
  float s = space * extent / unscaled;
  if (shrinkOnly) s = std::min(s, 1.0f);
  // A weight of 1 picks the bottom-left corner, 0 the far corner and 0.5 the midpoint between
  // them.
  const engine::Vector3 anchor = corners[0] * anchorWeight + far * (1.0f - anchorWeight);
  // Taking off the distance from pivot to bounds centre puts the visible middle, not the pivot, on
  // the anchor.
  const engine::Vector3 point = anchor - (bounds.center - t.position());
  const engine::Vector3 inPanel = panel.transform()->InverseTransformPoint(point);
  engine::Vector3 local = t.localPosition();
  if (axis == 0) {
    local.x = inPanel.x;
  } else {
    local.y = inPanel.y;
  }
  const float compared = axis == 0 ? scale.y : scale.x;
  if (s != compared) t.SetLocalScale(engine::Vector3(s, s, scale.z));
  if ((local - t.localPosition()).magnitude() >= 0.00001f) t.SetLocalPosition(local);
  return true;
}

template <class T>
void Subscribe(T& self, std::vector<engine::ScopedConnection>& connections) {
  // The handlers hold a plain reference to self, so the connections must not outlive it; the
  // component keeps them in its own list.
  engine::Ref<engine::Object> owner(&self);
  connections.push_back(ui::UICamera::onScreenResize().Connect(owner, [&self] { self.Refit(); }));
  connections.push_back(NavigationManager::onLayerChanged().Connect(owner, [&self] { self.Refit(); }));
}

}  // namespace

void ScaleToFitHorizontally::Awake() {
  // Refit may have called Awake already; without this guard the handlers would be connected twice.
  if (started) return;
  mTransform = transform();
  Subscribe(*this, connections_);
  started = true;
}

void ScaleToFitHorizontally::Refit() {
  if (!started) Awake();
  // A panel found here is kept for later passes. If none is found, the search is repeated on the
  // next call.
  if (!widget && !panel) panel = ui::Panel::FindClipping(transform()->parent().get());
  if (!panel) return;
  if (centerHorizontally) {
    if (!Fit(*transform(), *panel, 0, horizontalSpace, schrinkOnly, rightPercent)) return;
  } else if (ui::Widget::CalculateWorldBounds(transform().get()).size().x == 0.0f) {
    // An object with no width yet does not use up one of the counted passes.
    return;
  }
  // Five passes raise timesScaled to 5, and the sixth still fits before it disables the component.
  if (timesScaled >= 5) {
    SetEnabled(false);
  } else {
    ++timesScaled;
  }
}

void ScaleToFitInPanel::Awake() {
  if (started) return;
  mTransform = transform();
  Subscribe(*this, connections_);
  started = true;
}

void ScaleToFitInPanel::Refit() {
  if (!started) Awake();
  if (!widget && !panel) panel = ui::Panel::FindClipping(transform()->parent().get());
  if (!panel || !centerVertically) return;
  Fit(*transform(), *panel, 1, verticalSpace, schrinkOnly, bottomPercent);
}
