#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "ui/ColorMarkup.h"
#include "ui/Widget.h"

namespace ui {

// A text widget; "[RRGGBB]...[-]" in the text colours its runs.
class Label : public Widget {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // The same, copied into the text's own storage: a text no longer than the last allocates
  // nothing (a countdown ticking each second).
  void AssignText(std::string_view text) { text_.assign(text.data(), text.size()); }
  bool supportEncoding = true;

  // How the text fills the widget. ResizeFreely: a line per "\n", as wide as it comes, in
  // letters as high as the widget. ClampContent: wrapped at blanks to the widget's width in
  // lines `fontSize` high (the widget's height when 0), showing only the lines that fit in its
  // height; a word wider than the widget stands alone on its line. ShrinkContent: as
  // ResizeFreely, but the letters shrink so that the widest line fits the widget's width.
  enum class Overflow { ResizeFreely, ClampContent, ShrinkContent };
  Overflow overflowMethod = Overflow::ResizeFreely;
  int fontSize = 0;
  // The letters' height in pixels.
  int textSize() const { return fontSize > 0 ? fontSize : height(); }

  enum class Effect { None = 0, Shadow = 1, Outline = 2 };
  Effect effectStyle = Effect::None;
  engine::Vector2 effectDistance = engine::Vector2(1.0f, 1.0f);
  engine::Color effectColor = engine::Color::black();
  bool applyGradient = false;

  // The text as shown, without its markup.
  std::string processedText() const;
  // The coloured runs, the widget's colour outside any markup.
  std::vector<ColorMarkup::Run> runs() const;

 private:
  std::string text_;
};

}  // namespace ui
