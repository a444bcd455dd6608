/*
 * Sets a meter's fill and colour and, when it is full, runs a blink coroutine that alternates the
 * colours.
 */
#include "presentation/hud/FireShotUI.h"

#include "engine/GameObject.h"
#include "ui/Sprite.h"

void FireShotUI::Init() {
  if (initialized) return;
  initialized = true;
  if (slider) slider->SetFillAmount(0);
}

void FireShotUI::SetFireAmount(float amount) {
  Init();
  if (!slider) return;
  slider->SetFillAmount(amount);
  slider->SetColor(normalColor);
  // Without this, repeated calls at 1 or more would stack blinks, and one started earlier would go
  // on below 1.
  StopAllCoroutines();
  if (amount >= 1.0f) StartFireAnim();
}

void FireShotUI::StartFireAnim() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(Blink());
}

engine::Routine FireShotUI::Blink() {
  while (slider) {
    slider->SetColor(shineColor);
    co_await engine::WaitForSeconds{blinkDuration};
    if (!slider) break;
    slider->SetColor(normalColor);
    co_await engine::WaitForSeconds{blinkDuration};
  }
}
