#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui

// Routines that animate a widget over real time (they run while the game is paused). The caller
// starts them on a component and may wait on them. A duration of 0 or less sets the end value in
// the first step.
class UIAnimTools {
 public:
  // Maps the time fraction to the blend fraction.
  using Curve = std::function<float(float)>;

  static engine::Routine DoFillFromTo(engine::Ref<ui::Sprite> sprite, float from, float to, float duration);
  static engine::Routine DoFadeFromTo(engine::Ref<ui::Widget> widget, float from, float to, float duration);
  static engine::Routine DoScaleFromTo(engine::Ref<ui::Widget> widget, engine::Vector3 from, engine::Vector3 to,
                                       float duration);
  // The fraction goes through the curve when one is given and is not clamped.
  static engine::Routine DoMoveFromTo(engine::Ref<engine::Transform> transform, engine::Vector3 from,
                                      engine::Vector3 to, float duration, Curve curve = nullptr);
  // Counts from `from` to `to` and shows the integer through the template ("{0}" stands for it).
  static engine::Routine DoFillLabelFromTo(engine::Ref<ui::Label> label, int from, int to, std::string stringTemplate,
                                           float duration);
  static engine::Routine DoWaitRealTime(float duration);
  static engine::Routine DoRealTimeWait(float duration) { return DoWaitRealTime(duration); }

  // The template with every "{0}" (or "{0:...}") replaced by the number.
  static std::string FormatTemplate(const std::string& stringTemplate, int value);
};
