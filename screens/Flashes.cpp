/*
 * Pulses the brightness of two lists of objects through one endless coroutine. Enabling the
 * component restarts that coroutine. It rests at minAlpha for a random wait, then passes
 * SetIntensity a new value on each frame of the flash.
 */
#include "screens/Flashes.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Time.h"

void Flashes::SetIntensity(float intensity) {
  for (const auto& t : transparentObjects) {
    if (!t) continue;
    if (auto renderer = t->GetComponent<engine::Renderer>()) renderer->material.SetFloat("_Alpha", intensity);
  }
  for (const auto& t : cutoutObjects) {
    if (!t) continue;
    if (auto renderer = t->GetComponent<engine::Renderer>()) {
      renderer->material.color = engine::Color(intensity, intensity, intensity, 1.0f);
    }
  }
}

void Flashes::OnEnable() {
  // Ends an earlier loop first, so that two loops never write intensities against each other.
  StopAllCoroutines();
  StartCoroutine(FlashLoop());
}

engine::Routine Flashes::FlashLoop() {
  while (true) {
    SetIntensity(minAlpha);
    co_await engine::WaitForSeconds{timeTillFlash + engine::Random::Range(0.0f, randomTimeTillFlash)};
    float t = 0.0f;
    do {
      // A flashDuration of zero or less finishes the flash in one step instead of dividing by
      // zero.
      t += flashDuration > 0.0f ? engine::Time::unscaledDeltaTime() / flashDuration : 1.0f;
      // The peak is at t = 0.5: t = 0.25 and t = 0.75 both give 0.5, and t of 1 or more gives 0,
      // so the last step lands on minAlpha.
      float f = t < 0.5f ? std::min(2.0f * t, 1.0f) : 1.0f - std::min(2.0f * (t - 0.5f), 1.0f);
      f = std::clamp(f, 0.0f, 1.0f);
      SetIntensity(minAlpha + (maxAlpha - minAlpha) * f);
      co_await engine::NextFrame{};
    } while (t < 1.0f);
  }
}
