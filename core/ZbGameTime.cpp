/*
 * Computes the game's frame step and its capped form; both read one static time scale, so a change
 * shows at the next call.
 */
#include "core/ZbGameTime.h"

#include "engine/Runtime.h"
#include "engine/Time.h"

namespace {

// An engine reset (tests) restores the normal game speed.
const bool kWatchReset = [] {
  engine::RuntimeHooks::reset().Add([] { ZbGameTime::SetGameTimescale(1.0f); });
  return true;
}();

}  // namespace

float ZbGameTime::deltaTime() { return engine::Time::deltaTime() * _gameTimescale; }

namespace {

// With both scales at 1 the cap is 1 / 24, about 0.0417 s, so a 0.1 s frame has a frameShare of
// about 0.417.
float FrameCap() { return engine::Time::timeScale() * ZbGameTime::gameTimescale() / ZbGameTime::slowestFrameRate; }

}  // namespace

float ZbGameTime::cappedDeltaTime() {
  const float dt = deltaTime();
  const float cap = FrameCap();
  return dt < cap ? dt : cap;
}

float ZbGameTime::frameShare() {
  const float dt = deltaTime();
  const float cap = FrameCap();
  return dt > cap && dt > 0.0f ? cap / dt : 1.0f;
}
