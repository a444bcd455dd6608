/*
 * Supplies coroutines that carry a value from one end to the other over real time, and a formatter
 * for counted numbers. The animations share one pattern: add the unscaled frame time, write the
 * blended value, yield a frame, and after the loop write the exact end value. The target is tested
 * before each write, so a null one is skipped while the routine still runs its full time and
 * anything waiting on it carries on.
 */
#include "screens/UIAnimTools.h"

#include <algorithm>

#include "core/math/Vector3Ex.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

namespace {

float Clamp01(float f) { return std::clamp(f, 0.0f, 1.0f); }

}  // namespace

engine::Routine UIAnimTools::DoFillFromTo(engine::Ref<ui::Sprite> sprite, float from, float to, float duration) {
  float t = 0.0f;
  // Time is added before the first write, so the first value shown is already a step past from. A
  // duration of zero skips the loop, and with it the division by duration.
  while (t < duration) {
    t += engine::Time::unscaledDeltaTime();
    // From 0.2 to 1 over 2 seconds, t = 0.5 gives 0.2 + 0.25 * 0.8 = 0.4.
    if (sprite) sprite->SetFillAmount(from + Clamp01(t / duration) * (to - from));
    co_await engine::NextFrame{};
  }
  if (sprite) sprite->SetFillAmount(to);
}

engine::Routine UIAnimTools::DoFadeFromTo(engine::Ref<ui::Widget> widget, float from, float to, float duration) {
  float t = 0.0f;
  while (t < duration) {
    t += engine::Time::unscaledDeltaTime();
    if (widget) widget->SetAlpha(from + Clamp01(t / duration) * (to - from));
    co_await engine::NextFrame{};
  }
  if (widget) widget->SetAlpha(to);
}

engine::Routine UIAnimTools::DoScaleFromTo(engine::Ref<ui::Widget> widget, engine::Vector3 from, engine::Vector3 to,
                                           float duration) {
  float t = 0.0f;
  while (t < duration) {
    t += engine::Time::unscaledDeltaTime();
    if (widget) widget->transform()->SetLocalScale(from + (to - from) * Clamp01(t / duration));
    co_await engine::NextFrame{};
  }
  if (widget) widget->transform()->SetLocalScale(to);
}

engine::Routine UIAnimTools::DoMoveFromTo(engine::Ref<engine::Transform> transform, engine::Vector3 from,
                                          engine::Vector3 to, float duration, Curve curve) {
  float t = 0.0f;
  while (t < duration) {
    t += engine::Time::unscaledDeltaTime();
    // The last step can exceed 1: t = 0.52 with a duration of 0.5 gives 1.04, so the object may
    // pass the end for one frame before the line after the loop sets it exactly.
    float f = t / duration;
    if (curve) f = curve(f);
    if (transform) transform->SetLocalPosition(Vector3Ex::LerpNotClamped(from, to, f));
    co_await engine::NextFrame{};
  }
  if (transform) transform->SetLocalPosition(to);
}

engine::Routine UIAnimTools::DoFillLabelFromTo(engine::Ref<ui::Label> label, int from, int to,
                                               std::string stringTemplate, float duration) {
  float t = 0.0f;
  while (t < duration) {
    t += engine::Time::unscaledDeltaTime();
    const float value = static_cast<float>(from) + Clamp01(t / duration) * static_cast<float>(to - from);
    // The cast drops the fraction: counting from 0 to 10, a blend of 0.37 gives 3.7 and shows 3.
    if (label) label->SetText(FormatTemplate(stringTemplate, static_cast<int>(value)));
    co_await engine::NextFrame{};
  }
  if (label) label->SetText(FormatTemplate(stringTemplate, to));
}

engine::Routine UIAnimTools::DoWaitRealTime(float duration) {
  float t = 0.0f;
  while (true) {
    t += engine::Time::unscaledDeltaTime();
    // Tested before the first yield, so a duration of zero or less ends without waiting a frame.
    if (t >= duration) co_return;
    co_await engine::NextFrame{};
  }
}

// Copies the template in one pass from left to right. Whatever follows the colon is dropped, not
// applied as a format: "+{0:N0} {1}" with 25 gives "+25 {1}".
std::string UIAnimTools::FormatTemplate(const std::string& stringTemplate, int value) {
  const std::string number = std::to_string(value);
  std::string out;
  size_t i = 0;
  while (i < stringTemplate.size()) {
    if (stringTemplate.compare(i, 2, "{0") == 0) {
      const size_t close = stringTemplate.find('}', i);
      const char next = i + 2 < stringTemplate.size() ? stringTemplate[i + 2] : '\0';
      // Both conditions are needed: "{01}" and a "{0" that is never closed are copied as they
      // stand.
      if (close != std::string::npos && (next == '}' || next == ':')) {
        out += number;
        i = close + 1;
        continue;
      }
    }
    out.push_back(stringTemplate[i++]);
  }
  return out;
}
