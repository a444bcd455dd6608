#pragma once

#include "engine/Event.h"

// What the career tells the modules above it: a stage's match starts, and a stage is passed for
// the first time. Listeners add themselves at start-up.
class CareerProgressEvents {
 public:
  static engine::Event<>& stageMatchStarted();
  static engine::Event<>& stagePassed();
};
