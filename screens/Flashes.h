#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

// Flashes of light on decoration: after a random wait the intensity rises and falls in a short
// triangle of real time, over and over. Transparent objects get it as their material's "_Alpha",
// cut-out objects as a grey colour.
class Flashes : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> transparentObjects;
  std::vector<engine::Ref<engine::Transform>> cutoutObjects;
  float timeTillFlash = 1.0f;
  float randomTimeTillFlash = 2.0f;
  float flashDuration = 0.2f;
  float minAlpha = 0.0f;
  float maxAlpha = 1.0f;

  void SetIntensity(float intensity);
  void OnEnable() override;

 private:
  engine::Routine FlashLoop();
};
