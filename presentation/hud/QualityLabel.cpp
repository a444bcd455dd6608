/*
 * Shows a rating word over a world position for a set time. SetQuality fills and places the label
 * and starts ShowRoutine, which fades it in, waits, fades it out and switches it off, while Update
 * keeps it on its world point.
 */
#include "presentation/hud/QualityLabel.h"

#include <cctype>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "presentation/hud/HudPlacement.h"
#include "ui/Label.h"
#include "ui/Tween.h"

void QualityLabel::Init() {
  if (initialized) return;
  initialized = true;
  if (label) label->gameObject()->SetActive(false);
}

void QualityLabel::SetQuality(const std::string& quality, engine::Color color, engine::Vector3 position) {
  // Must come before the label is switched on, since the first Init hides it.
  Init();
  if (!label) return;
  label->SetColor(color);
  std::string text = quality;
  // toupper is undefined for negative values, hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  label->SetText(std::move(text));
  label->gameObject()->SetActive(true);
  worldPosition = position;
  Place();
  // An older show's routine would hide the new word too early.
  StopAllCoroutines();
  if (gameObject()->activeInHierarchy()) StartCoroutine(ShowRoutine());
}

void QualityLabel::Hide() {
  if (!label) return;
  label->SetText("");
  StopAllCoroutines();
  if (label->gameObject()->activeInHierarchy()) ui::TweenAlpha::Begin(label->gameObject(), fadeInOut, alphaRange.min);
}

void QualityLabel::Update() {
  // A hidden or emptied label shows nothing: it is placed again when it is given a value.
  if (label && label->gameObject()->activeSelf() && !label->text().empty()) Place();
}

void QualityLabel::Place() {
  if (!label) return;
  const engine::Ref<engine::Transform> t = label->transform();
  t->SetPosition(HudPlacement::WorldToHud(worldPosition, t->position().z));
}

engine::Routine QualityLabel::ShowRoutine() {
  const engine::Ref<engine::GameObject> go = label->gameObject();
  label->SetAlpha(alphaRange.min);
  label->transform()->SetLocalScale(engine::Vector3(1, 0, 1));
  ui::TweenScale::Begin(go, fadeInOut, engine::Vector3::one());
  ui::TweenAlpha::Begin(go, fadeInOut, alphaRange.max);
  // The wait covers the fade-in as well, so the word stands in full for duration.
  co_await engine::WaitForSecondsRealtime{duration + fadeInOut};
  // The label's object may have been destroyed during the wait.
  if (!go) co_return;
  ui::TweenAlpha::Begin(go, fadeInOut, alphaRange.min);
  co_await engine::WaitForSecondsRealtime{fadeInOut};
  if (go) go->SetActive(false);
}
