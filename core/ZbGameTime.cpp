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
