/*
 * Maps elapsed time to a fraction t from 0 to 1 and shapes it with the chosen curve.
 */
#include "engine/cutscene/Ease.h"

#include <algorithm>

namespace engine {

float Ease(EaseType type, float start, float change, float elapsed, float duration) {
  // Returns before the division below, which needs a positive duration.
  if (duration <= 0.0f) return start + change;
  const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
  switch (type) {
    case EaseType::Linear: return start + change * t;
    case EaseType::EaseInQuad: return start + change * t * t;
    case EaseType::EaseOutQuad: return start - change * t * (t - 2.0f);
    case EaseType::EaseInOutQuad: {
      const float u = t * 2.0f;
      if (u < 1.0f) return start + change * 0.5f * u * u;
      const float v = u - 1.0f;
      return start - change * 0.5f * (v * (v - 2.0f) - 1.0f);
    }
    case EaseType::EaseOutBack: {
      constexpr float s = 1.70158f;
      const float v = t - 1.0f;
      // Overshoots before settling: at t = 0.5 the factor on change is about 1.088, and at t = 1
      // it is exactly 1.
      return start + change * (v * v * ((s + 1.0f) * v + s) + 1.0f);
    }
  }
  return start + change * t;
}

}  // namespace engine
