/*
 * Keeps the current result screens and the shown listener in function-local statics; either may be
 * empty.
 */
#include "progression/career/CareerResultScreens.h"

namespace {
std::unique_ptr<CareerResultScreens>& Slot() {
  static std::unique_ptr<CareerResultScreens> screens;
  return screens;
}
CareerResultScreens::ShownListener& Listener() {
  static CareerResultScreens::ShownListener listener;
  return listener;
}
}  // namespace

CareerResultScreens* CareerResultScreens::current() { return Slot().get(); }

// Takes ownership and destroys the previous screens, so pointers obtained from current() before
// this call become invalid.
void CareerResultScreens::Set(std::unique_ptr<CareerResultScreens> screens) { Slot() = std::move(screens); }

void CareerResultScreens::SetShownListener(ShownListener listener) { Listener() = std::move(listener); }

void CareerResultScreens::NotifyShown(const Result& result) {
  if (Listener()) Listener()(result);
}
