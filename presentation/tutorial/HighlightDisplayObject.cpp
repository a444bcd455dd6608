/*
 * Runs the highlight while its object is enabled: enabling moves the target under another parent,
 * sets the circle and pointer depths and starts two coroutines, and disabling restores the saved
 * parent and depths. The target must be set before the object is enabled, and it is cleared once
 * everything is put back, so each highlight needs its target set again.
 */
#include "presentation/tutorial/HighlightDisplayObject.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/tutorial/UIHand.h"
#include "ui/Sprite.h"
#include "ui/Tween.h"
#include "ui/Widget.h"

namespace {

// Off and on again, so that the toolkit redraws in the new order.
void Redraw(const engine::Ref<ui::Widget>& widget) {
  if (!widget) return;
  widget->gameObject()->SetActive(false);
  // The widget ends up active, whatever it was before.
  widget->gameObject()->SetActive(true);
}

}  // namespace

void HighlightDisplayObject::OnEnable() {
  if (!itemToHighlight) return;
  // The depths are saved before SetDepth below changes them; saved later, OnDisable would restore
  // the highlight's own depth.
  if (highlightCircle) highlightCircleOriginalDepth = highlightCircle->depth();
  if (pointer) highlightPointerOriginalDepth = pointer->depth();
  highlightItemParent = itemToHighlight->transform()->parent();
  if (transformToParentTo) itemToHighlight->transform()->SetParent(transformToParentTo);
  // One below the framed element: an element at depth 12 puts circle and pointer at 11. Without an
  // element both go to 0.
  const int depth = highlightElement ? highlightElement->depth() - 1 : 0;
  if (highlightCircle) highlightCircle->SetDepth(depth);
  if (pointer) pointer->SetDepth(depth);
  Redraw(highlightCircle);
  Redraw(pointer);
  Redraw(itemToHighlight);
  circleRoutine = StartCoroutine(Pulse());
  pointerRoutine = StartCoroutine(Bounce());
  if (bck) {
    // Rewound first, so that the dimming plays from its start at every showing and not just the
    // first.
    bck->ResetToBeginning();
    bck->SetEnabled(true);
  }
}

void HighlightDisplayObject::OnDisable() {
  if (!itemToHighlight || !highlightItemParent) return;
  if (circleRoutine.IsRunning()) StopCoroutine(circleRoutine);
  if (pointerRoutine.IsRunning()) StopCoroutine(pointerRoutine);
  itemToHighlight->transform()->SetParent(highlightItemParent);
  if (highlightCircle) highlightCircle->SetDepth(highlightCircleOriginalDepth);
  if (pointer) pointer->SetDepth(highlightPointerOriginalDepth);
  Redraw(highlightCircle);
  Redraw(pointer);
  Redraw(itemToHighlight);
  // Clearing both makes a repeated OnDisable return early, and OnEnable does nothing until a new
  // target is set.
  highlightItemParent.Reset();
  itemToHighlight.Reset();
}

// The circle grows from nothing to markerScale while it fades out. With 0.5 s and a scale of 4, it
// stands at scale 2 and alpha 0.5 after 0.25 s.
engine::Routine HighlightDisplayObject::Pulse() {
  while (highlightCircle) {
    float elapsed = 0.0f;
    while (elapsed < markerDuration) {
      const float t = markerDuration > 0.0f ? std::clamp(elapsed / markerDuration, 0.0f, 1.0f) : 1.0f;
      highlightCircle->transform()->SetLocalScale(engine::Vector3::one() * (markerScale * t));
      highlightCircle->SetAlpha(1.0f - t);
      co_await engine::NextFrame{};
      elapsed += engine::Time::unscaledDeltaTime();
    }
    highlightCircle->transform()->SetLocalScale(engine::Vector3::one() * markerScale);
    highlightCircle->SetAlpha(0.0f);
    co_await engine::WaitForSeconds{markerDelay};
  }
}

engine::Routine HighlightDisplayObject::Bounce() {
  if (!pointer) co_return;
  // Each frame's offset is added to this saved start and not to the current position, so errors
  // cannot build up over time.
  const engine::Vector3 start = pointer->transform()->localPosition();
  float elapsed = 0.0f;
  while (pointer) {
    pointer->transform()->SetLocalPosition(
        {start.x, start.y + UIHand::PingPong(elapsed * pointerSpeed, maxDistance), start.z});
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
  }
}
