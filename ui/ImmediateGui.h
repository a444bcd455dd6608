#pragma once

#include <string>
#include <vector>

namespace ui {

// A small immediate-mode panel recorder, the engine's debug GUI here: components call Label and
// Button each frame; the recorder keeps what the last frame drew (for a report or a test) and
// answers a button true in the frame after Press named its text. Main thread only; an engine
// reset does not clear it (Clear does). It draws nothing on the screen yet: the panels are only
// recorded.
class ImmediateGui {
 public:
  struct Item {
    bool isButton = false;
    std::string text;
    float height = 0;
  };

  static void Label(const std::string& text);
  // True when the button was pressed since the last frame that drew it.
  static bool Button(const std::string& text, float height);
  // Presses the button whose text starts with the prefix, when it is next drawn.
  static void Press(const std::string& textPrefix);
  // What the current (or last) frame drew; a frame's first item starts a new list.
  static const std::vector<Item>& items();
  static void BeginFrame();
  static void Clear();
};

}  // namespace ui
