/*
 * Empties the stored callback before running it, so a dialog opened from inside the callback can
 * store its own.
 */
#include "screens/dialogs/DialogAnswer.h"

#include <utility>

#include "screens/navigation/NavigationManager.h"

void AnswerDialog(std::function<void(bool)>& callback, bool result) {
  std::function<void(bool)> once = std::move(callback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  callback = nullptr;
  if (once) {
    once(result);
  } else if (auto navigation = NavigationManager::instance()) {
    navigation->Pop(true, true);
  }
}
