#pragma once

namespace engine {

// Easing curves of the cutscene actions.
enum class EaseType { Linear = 0, EaseInQuad = 1, EaseOutQuad = 2, EaseInOutQuad = 3, EaseOutBack = 4 };

// The eased value from start by change at elapsed of duration seconds (elapsed clamped to the
// duration; a duration of 0 or less gives the end value).
float Ease(EaseType type, float start, float change, float elapsed, float duration);

}  // namespace engine
