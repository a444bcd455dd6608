#include "core/screens/DialogAnswer.h"

#include <utility>

#include "core/navigation/NavigationManager.h"

void AnswerDialog(std::function<void(bool)>& callback, bool result) {
  std::function<void(bool)> once = std::move(callback);
  callback = nullptr;
  if (once) {
    once(result);
  } else if (auto navigation = NavigationManager::instance()) {
    navigation->Pop(true, true);
  }
}
