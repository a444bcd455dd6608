#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/Sprite.h"

// The chase lights around the spin wheel: one light after the other rises to full alpha over a
// quarter second and falls back, the others stay at lowAlpha.
class DSLights : public engine::Component {
 public:
  static constexpr float kStepSeconds = 0.25f;

  std::vector<engine::Ref<ui::Sprite>> lights;
  float lowAlpha = 0.3f;

  // Hides the lights once (nothing calls it).
  void Init();
  // Shows the lights and restarts the chase from the first light.
  void ShowLights();
  // Every light takes (r, g, b) and keeps its own alpha; a is not used.
  void SetColor(float r, float g, float b, float a);
  int currentLight() const { return current_; }

  void Update() override;

 private:
  bool initialized_ = false;
  bool chasing_ = false;
  int current_ = 0;
  float t_ = 0.0f;
};
