/*
 * Interpolates linearly between two whole numbers and writes the rounded value to a label, ending
 * exactly on the target.
 */
#include "progression/economy/ZbTweenCount.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/Label.h"

void ZbTweenCount::OnStart() { Show(from); }

void ZbTweenCount::OnUpdate(float elapsed) {
  // A duration of zero or less shows the final value on the first update.
  const double p = duration > 0.0f ? std::clamp(static_cast<double>(elapsed) / duration, 0.0, 1.0) : 1.0;
  // The difference is taken in double because it can exceed the int32_t range.
  Show(static_cast<int64_t>(std::llround(from + (static_cast<double>(to) - from) * p)));
}

void ZbTweenCount::OnEnd() { Show(to); }

void ZbTweenCount::Show(int64_t value) {
  // The label is written only when the number changes.
  if (value == shown_ || !label) return;
  shown_ = value;
  label->SetText(std::to_string(value));
}
