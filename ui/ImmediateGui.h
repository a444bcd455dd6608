#pragma once

#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {
class Canvas;
}

namespace ui {

// A small immediate-mode panel, the engine's debug GUI here: components call Label and Button
// each frame; the panel keeps what the last frame drew (for a report or a test) and answers a
// button true in the frame after Press named its text, or after a touch began on the button as
// last painted. Painted over the screens as a column at the top left: a label a line of text, a
// button a dark box of its height (in pixels) with its text. Main thread only; an engine reset
// does not clear it (Clear does).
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

  // Adds the panel to the backend's overlays (once; the screens module does it at start-up).
  static void Install();
  static void Paint(engine::Canvas& canvas);
  // Where the last paint put each button (screen pixels, origin bottom left).
  struct PaintedButton {
    engine::Rect rect;
    std::string text;
  };
  static const std::vector<PaintedButton>& paintedButtons();

  static constexpr float kLeft = 10.0f;
  static constexpr float kTop = 10.0f;
  static constexpr float kWidth = 640.0f;
  static constexpr float kLineHeight = 30.0f;
  static constexpr float kTextSize = 22.0f;
};

}  // namespace ui
