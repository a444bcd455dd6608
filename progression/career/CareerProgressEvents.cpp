#include "progression/career/CareerProgressEvents.h"

engine::Event<>& CareerProgressEvents::stageMatchStarted() {
  static engine::Event<> event;
  return event;
}

engine::Event<>& CareerProgressEvents::stagePassed() {
  static engine::Event<> event;
  return event;
}
