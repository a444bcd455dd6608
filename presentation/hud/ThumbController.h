#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace ui {
class Sprite;
}

// An on-screen stick: a base at the first touch and a thumb at the finger, faded in and out.
class ThumbController : public engine::Component {
 public:
  engine::Ref<ui::Sprite> controllerBase;
  engine::Ref<ui::Sprite> thumb;
  bool hidden = false;
  bool initialized = false;

  void Init();
  void ShowOnPosition(engine::Vector3 firstTouchScreenPos, engine::Vector3 thumbScreenPos);
  void Hide();
  // Fades the base's alpha over real time; deactivates the object at the end when asked.
  void Fade(float from, float to, float duration, bool deactivate);

  void Awake() override { Init(); }

 private:
  engine::Routine FadeRoutine(float from, float to, float duration, bool deactivate);
};
