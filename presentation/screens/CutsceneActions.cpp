/*
 * Plays the tween steps and one-shot events of a cutscene on sprites, labels and transforms,
 * skipping the work when the target reference is unset. The position tween gets its end points
 * from two virtual methods, so the variant anchored to objects changes only where the path starts
 * and ends.
 */
#include "presentation/screens/CutsceneActions.h"

#include <algorithm>

#include "engine/Transform.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

void ZbTweenFill::OnStart() {
  if (widget) {
    cachedFill = widget->fillAmount();
    widget->SetFillAmount(from);
  }
}

void ZbTweenFill::OnUpdate(float elapsed) {
  if (widget) widget->SetFillAmount(engine::Ease(easeType, from, to - from, elapsed, std::max(duration, 0.01f)));
}

void ZbTweenFill::OnEnd() {
  // Lands on the exact end value, whatever elapsed time the last update saw.
  if (widget) widget->SetFillAmount(to);
}

void ZbActionSetTextEvent::Trigger() {
  if (to) to->SetText(text);
}

void ZbTweenPosition::OnUpdate(float elapsed) {
  if (!trans) return;
  // Both ends are read again on each update, so the path follows anchors that move during the
  // tween.
  const engine::Vector3 a = StartPoint();
  const engine::Vector3 b = EndPoint();
  const float d = std::max(duration, 0.01f);
  trans->SetPosition(engine::Vector3(engine::Ease(easeType, a.x, b.x - a.x, elapsed, d),
                                     engine::Ease(easeType, a.y, b.y - a.y, elapsed, d),
                                     engine::Ease(easeType, a.z, b.z - a.z, elapsed, d)));
}

engine::Vector3 ZbTweenPositionObjects::StartPoint() const {
  return (fromTrans ? fromTrans->position() : engine::Vector3()) + from;
}

engine::Vector3 ZbTweenPositionObjects::EndPoint() const {
  return (toTrans ? toTrans->position() : engine::Vector3()) + to;
}

void ZbActionMatchPositionEvent::Trigger() {
  if (!transform || !match) return;
  engine::Vector3 p = transform->position();
  cachedPosition = p;
  const engine::Vector3 m = match->position();
  if (matchx) p.x = m.x;
  if (matchy) p.y = m.y;
  if (matchz) p.z = m.z;
  transform->SetPosition(p);
}
