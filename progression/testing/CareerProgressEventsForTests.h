#pragma once

#include "progression/career/CareerProgressEvents.h"

// Raises the career's progress events as a stage does, for the tests of their listeners.
struct CareerProgressEventsForTests {
  static void StageMatchStarted() { CareerProgressEvents::StageMatchStarted().Raise(); }
  static void StagePassed() { CareerProgressEvents::StagePassed().Raise(); }
};
