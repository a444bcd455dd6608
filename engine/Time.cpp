#include "engine/Time.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/detail/WorldParts.h"

namespace engine {

namespace {
detail::TimeState& Clock() { return detail::Parts().clock; }
}  // namespace

float Time::deltaTime() { return Clock().inFixedStep ? Clock().fixedDeltaTime : Clock().deltaTime; }
float Time::unscaledDeltaTime() { return Clock().inFixedStep ? Clock().fixedDeltaTime : Clock().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Clock().inFixedStep ? Clock().fixedTime : Clock().time); }
float Time::unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(Clock().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock().realtime); }
float Time::smoothDeltaTime() { return Clock().smoothDeltaTime; }
float Time::timeScale() { return Clock().timeScale; }
void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale)) {
    Log::Error("Time scale must be a finite number");
    return;
  }
  Clock().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) {
  if (!(step > 0.0f) || !std::isfinite(step)) {
    Log::Error("Fixed time step must be above 0, not " + std::to_string(step));
    return;
  }
  Clock().fixedDeltaTime = step;
}
float Time::maximumDeltaTime() { return Clock().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float step) {
  if (!(step > 0.0f) || !std::isfinite(step)) {
    Log::Error("Maximum time step must be above 0, not " + std::to_string(step));
    return;
  }
  Clock().maximumDeltaTime = step;
}
int Time::frameCount() { return Clock().frameCount; }
bool Time::inFixedTimeStep() { return Clock().inFixedStep; }
double Time::timeAsDouble() { return Clock().inFixedStep ? Clock().fixedTime : Clock().time; }
double Time::unscaledTimeAsDouble() { return Clock().unscaledTime; }
double Time::realtimeAsDouble() { return Clock().realtime; }

}  // namespace engine
