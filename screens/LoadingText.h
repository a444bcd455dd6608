#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Label;
}

// "Loading" with a dot more every second (scaled time), back to none after three.
class LoadingText : public engine::Component {
 public:
  engine::Ref<ui::Label> label;
  std::string loadingText;
  float dotLoadSeconds = 1.0f;
  int maxDots = 3;
  float currentTimer = 0.0f;
  int dotCount = 0;

  void OnEnable() override;
  void Update() override;
};
