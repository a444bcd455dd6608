#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

class MessageButton;
namespace ui {
class Table;
}

// The in-match chat menu of an online match. When it starts it builds one button per line: the
// player's saved lines first, as favourites, then every predefined line ("PredefinedMessages")
// not among them. Opening it tells its onMessage listeners and shows its window, closing it tells
// its onResume listeners and hides the window. Marking a favourite asks for a rebuild, which the
// next opening only logs and clears: the buttons stay as built.
class MessageMenu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> window;
  engine::Ref<ui::Table> table;
  // The registered template of one button (a MessageButton on it), made under table.
  std::string buttonTemplate;
  bool rebuild = false;
  engine::Sink<> onMessage() { return onMessage_.sink(); }
  engine::Sink<> onResume() { return onResume_.sink(); }
  // The lines offered, in button order.
  std::vector<std::string> messages;
  std::vector<engine::Ref<MessageButton>> buttons;
  // The player's saved lines (set by the display; none without it).
  std::function<std::vector<std::string>()> savedMessages;
  // Sends a line (the display's OnSendMessage).
  std::function<void(const std::string&)> send;

  void Start() override;
  void BuildMessageList();
  void RebuildMessageList() {}
  void MessageWasFavourited() { rebuild = true; }
  void OnOpen();
  virtual void OnClose();
  bool isOpen() const { return window && window->activeSelf(); }

  // The saved messages, then the canned ones of the "PredefinedMessages" asset not already listed.
  static std::vector<std::string> ListMessages(const std::vector<std::string>& saved);

 private:
  engine::Signal<> onMessage_;
  engine::Signal<> onResume_;
};
