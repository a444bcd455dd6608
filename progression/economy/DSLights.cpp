#include "progression/economy/DSLights.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

void DSLights::Init() {
  if (initialized_) return;
  initialized_ = true;
  gameObject()->SetActive(false);
}

void DSLights::ShowLights() {
  gameObject()->SetActive(true);
  chasing_ = true;
  current_ = 0;
  t_ = 0.0f;
  for (const engine::Ref<ui::Sprite>& light : lights) {
    if (light) light->SetAlpha(lowAlpha);
  }
}

void DSLights::SetColor(float r, float g, float b, float) {
  for (const engine::Ref<ui::Sprite>& light : lights) {
    if (light) light->SetColor(engine::Color(r, g, b, light->alpha()));
  }
}

void DSLights::Update() {
  if (!chasing_ || lights.empty()) return;
  t_ += engine::Time::deltaTime();
  const float p = t_ / kStepSeconds;
  const bool last = t_ >= 2.0f * kStepSeconds;
  const float level = last ? 0.0f : (p <= 1.0f ? p : 2.0f - p);
  if (const engine::Ref<ui::Sprite>& light = lights[static_cast<size_t>(current_) % lights.size()]) {
    light->SetAlpha(lowAlpha + (1.0f - lowAlpha) * level);
  }
  if (!last) return;
  current_ = (current_ + 1) % static_cast<int>(lights.size());
  t_ = 0.0f;
}
