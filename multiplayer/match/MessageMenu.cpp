#include "multiplayer/match/MessageMenu.h"

#include <algorithm>

#include "screens/PredefinedMessages.h"

void MessageMenu::OnOpen() {
  onMessage.Invoke();
  if (window) window->SetActive(true);
}

void MessageMenu::OnClose() {
  onResume.Invoke();
  if (window) window->SetActive(false);
}

std::vector<std::string> MessageMenu::ListMessages(const std::vector<std::string>& saved) {
  std::vector<std::string> list = saved;
  if (const auto canned = PredefinedMessages::instance()) {
    for (const auto& m : canned->messages) {
      if (std::find(list.begin(), list.end(), m.message) == list.end()) list.push_back(m.message);
    }
  }
  return list;
}
