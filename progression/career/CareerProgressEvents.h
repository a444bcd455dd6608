#pragma once

#include "engine/Signal.h"
#include "progression/career/PlayerCareerStageDefinition.h"

struct CareerProgressEventsForTests;

// What the career tells the modules above it: a stage's match starts, and a stage is passed for
// the first time. The career's stages raise them; a module above connects at start-up and keeps
// its connections in a seam of its own, so they end when its registration does.
class CareerProgressEvents {
 public:
  static engine::Sink<> stageMatchStarted() { return StageMatchStarted().sink(); }
  static engine::Sink<> stagePassed() { return StagePassed().sink(); }

 private:
  friend class PlayerCareerStageDefinition::StageDefinition;
  friend struct CareerProgressEventsForTests;
  static engine::Signal<>& StageMatchStarted();
  static engine::Signal<>& StagePassed();
};
