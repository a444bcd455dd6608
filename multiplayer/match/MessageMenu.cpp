/*
 * Builds the chat buttons when the menu starts and passes a clicked line outward through the
 * menu's own send. Saved lines lead the list, so a button's index alone decides its star. Opening
 * and closing later only raise signals and switch the window.
 */
#include "multiplayer/match/MessageMenu.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "multiplayer/match/MessageButton.h"
#include "screens/PredefinedMessages.h"
#include "ui/Table.h"

void MessageMenu::Start() {
  BuildMessageList();
  rebuild = false;
}

void MessageMenu::BuildMessageList() {
  const std::vector<std::string> saved = savedMessages ? savedMessages() : std::vector<std::string>{};
  messages = ListMessages(saved);
  buttons.clear();
  // The list is already filled here, so messages is valid even when no button can be made.
  if (buttonTemplate.empty() || !table) return;
  const engine::Ref<MessageMenu> self(this);
  for (size_t i = 0; i < messages.size(); ++i) {
    engine::Ref<engine::GameObject> go = engine::Templates::Instantiate(buttonTemplate, table->transform());
    if (!go) continue;
    go->SetActive(true);
    go->SetName(std::to_string(i));
    engine::Ref<MessageButton> button = go->GetComponent<MessageButton>();
    if (!button) continue;
    button->Init(messages[i], i < saved.size());
    // The menu's send is looked up at click time, so it may be set or replaced after the buttons
    // are built.
    button->send = [self](const std::string& line) {
      if (self && self->send) self->send(line);
    };
    buttons.push_back(button);
  }
  table->Reposition();
}

void MessageMenu::OnOpen() {
  onMessage_.Raise();
  if (rebuild) {
    engine::Log::Info("Rebuilding Message List");
    rebuild = false;
  }
  if (window) window->SetActive(true);
}

void MessageMenu::OnClose() {
  onResume_.Raise();
  if (window) window->SetActive(false);
}

std::vector<std::string> MessageMenu::ListMessages(const std::vector<std::string>& saved) {
  std::vector<std::string> list = saved;
  if (const auto canned = PredefinedMessages::instance()) {
    for (const auto& m : canned->messages) {
      // Compares with the saved lines only; a line repeated within the canned asset is listed
      // twice.
      if (std::find(saved.begin(), saved.end(), m.message) == saved.end()) list.push_back(m.message);
    }
  }
  return list;
}
