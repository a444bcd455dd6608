#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One line of the in-match chat menu: its text and the favourite star (full for a saved line,
// half see-through for a predefined one). A click sends the line.
class MessageButton : public engine::Component {
 public:
  engine::Ref<ui::Label> message;
  engine::Ref<ui::Sprite> fav;
  // Sends the line (the display's OnSendMessage, set by the menu).
  std::function<void(const std::string&)> send;

  void Init(const std::string& msg, bool favourite);
  void OnClick();
};
