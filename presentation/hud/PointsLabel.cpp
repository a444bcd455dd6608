/*
 * Shows a number at a scene point for a short time. SetPoints fills and places the label, then
 * starts a routine that runs the tweens and finally switches the label's object off. Meanwhile
 * Update keeps placing it. A new value stops the running routine first, so an earlier one cannot
 * hide the new number.
 */
#include "presentation/hud/PointsLabel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "presentation/hud/HudPlacement.h"
#include "ui/Label.h"
#include "ui/Tween.h"

void PointsLabel::SetPoints(int newPoints, engine::Vector3 position, engine::Color color) {
  if (!label) return;
  label->SetColor(color);
  points = newPoints;
  label->SetText(std::to_string(points));
  label->gameObject()->SetActive(true);
  worldPosition = position;
  Place();
  StopAllCoroutines();
  if (gameObject()->activeInHierarchy()) StartCoroutine(ShowRoutine());
}

void PointsLabel::Hide() {
  if (label) label->SetText("");
}

void PointsLabel::Update() {
  // A hidden or emptied label shows nothing: it is placed again when it is given a value.
  if (label && label->gameObject()->activeSelf() && !label->text().empty()) Place();
}

void PointsLabel::Place() {
  if (!label) return;
  const engine::Ref<engine::Transform> t = label->transform();
  t->SetPosition(HudPlacement::WorldToHud(worldPosition, t->position().z));
}

// With the default times the label is up for 1.1 seconds: 1 second of shrinking, with the fade in
// during its first 0.1, then 0.1 of fading out.
engine::Routine PointsLabel::ShowRoutine() {
  const engine::Ref<engine::GameObject> go = label->gameObject();
  label->SetAlpha(alphaRange.min);
  label->transform()->SetLocalScale(engine::Vector3(1.5f, 1.5f, 1));
  ui::TweenScale::Begin(go, duration, engine::Vector3(0.5f, 0.5f, 0.5f));
  ui::TweenAlpha::Begin(go, fadeInOut, alphaRange.max);
  co_await engine::WaitForSecondsRealtime{duration};
  // The object may be gone after a wait, so it is tested again each time.
  if (!go) co_return;
  ui::TweenAlpha::Begin(go, fadeInOut, alphaRange.min);
  co_await engine::WaitForSecondsRealtime{fadeInOut};
  if (go) go->SetActive(false);
}
