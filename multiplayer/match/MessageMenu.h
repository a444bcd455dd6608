#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// The in-match chat menu of an online match: opening it tells its onMessage listeners and shows
// its window, closing it tells its onResume listeners and hides the window.
// Stand-in: it keeps the list of messages to offer but builds no buttons for them yet.
class MessageMenu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> window;
  engine::Event<> onMessage;
  engine::Event<> onResume;
  std::vector<std::string> messages;

  void OnOpen();
  virtual void OnClose();
  bool isOpen() const { return window && window->activeSelf(); }

  // The saved messages, then the canned ones of the "PredefinedMessages" asset not already listed.
  static std::vector<std::string> ListMessages(const std::vector<std::string>& saved);
};
