#pragma once

#include <string>

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace ui {
class Label;
}

// The floating rating word of a stroke, shown in upper case at the HUD point of a scene point
// (followed every frame): it pops in, holds `duration` and fades out (real time).
class QualityLabel : public engine::Component {
 public:
  engine::Ref<ui::Label> label;
  float duration = 1.0f;
  float fadeInOut = 0.1f;
  FloatRange alphaRange{0.0f, 1.0f};  // hidden and shown alpha
  engine::Vector3 worldPosition;
  bool initialized = false;

  void SetQuality(const std::string& quality, engine::Color color, engine::Vector3 position);
  // Clears the text and fades it out.
  void Hide();
  // Once: deactivates the label's object.
  void Init();

  void Awake() override { Init(); }
  // Follows the scene point while the label shows a value.
  void Update() override;

 private:
  void Place();
  engine::Routine ShowRoutine();
};
