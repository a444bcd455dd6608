/*
 * Holds the career's two signals as function-local statics, each constructed on its first use.
 */
#include "progression/career/CareerProgressEvents.h"

engine::Signal<>& CareerProgressEvents::StageMatchStarted() {
  static engine::Signal<> signal;
  return signal;
}

engine::Signal<>& CareerProgressEvents::StagePassed() {
  static engine::Signal<> signal;
  return signal;
}
