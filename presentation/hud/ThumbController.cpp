/*
 * Places the stick from screen positions and fades it in or out when its visibility changes.
 * ShowOnPosition can be called repeatedly while a finger moves: the sprites follow on each call,
 * but the `hidden` flag lets just the first call start a fade. Hide uses the same flag the other
 * way round.
 */
#include "presentation/hud/ThumbController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/hud/HudPlacement.h"
#include "ui/Sprite.h"

namespace {

constexpr float kFadeSeconds = 0.2f;

// Keeps the sprite's own z, so moving it does not change its depth.
void PlaceAt(const engine::Ref<ui::Sprite>& sprite, engine::Vector3 screen) {
  if (!sprite) return;
  sprite->transform()->SetPosition(HudPlacement::ScreenToHud(screen, sprite->transform()->position().z));
}

}  // namespace

void ThumbController::Init() {
  if (initialized) return;
  initialized = true;
  hidden = true;
  gameObject()->SetActive(false);
}

void ThumbController::ShowOnPosition(engine::Vector3 firstTouchScreenPos, engine::Vector3 thumbScreenPos) {
  // Run before activation, so that an Awake coming later finds the work done and does not hide the
  // stick again.
  Init();
  PlaceAt(controllerBase, firstTouchScreenPos);
  PlaceAt(thumb, thumbScreenPos);
  if (hidden) {
    hidden = false;
    // Must come before Fade, which skips the animation on an inactive object.
    gameObject()->SetActive(true);
    Fade(0.0f, 1.0f, kFadeSeconds, false);
  }
}

void ThumbController::Hide() {
  if (hidden) return;
  hidden = true;
  Fade(1.0f, 0.0f, kFadeSeconds, true);
}

void ThumbController::Fade(float from, float to, float duration, bool deactivate) {
  // Stops an opposite fade still running, which would otherwise go on writing the same alpha and
  // might deactivate the object.
  StopAllCoroutines();
  if (!gameObject()->activeInHierarchy()) {
    if (controllerBase) controllerBase->SetAlpha(to);
    if (deactivate) gameObject()->SetActive(false);
    return;
  }
  StartCoroutine(FadeRoutine(from, to, duration, deactivate));
}

// Linear in real time: 0.05 s into a 0.2 s fade from 1 to 0 gives alpha 0.75. The end value is
// written after the loop, and a duration of 0 goes straight to it.
engine::Routine ThumbController::FadeRoutine(float from, float to, float duration, bool deactivate) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    if (controllerBase) controllerBase->SetAlpha(from + std::clamp(elapsed / duration, 0.0f, 1.0f) * (to - from));
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
  }
  if (controllerBase) controllerBase->SetAlpha(to);
  if (deactivate) gameObject()->SetActive(false);
}
