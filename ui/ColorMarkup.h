#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace ui {

// The label colour markup: "[RRGGBB]" (or "[RRGGBBAA]") starts a colour, "[-]" returns to the
// previous one, "[[]" is a plain "[". Anything else in brackets is plain text.
class ColorMarkup {
 public:
  struct Run {
    std::string text;
    engine::Color color;
  };

  // The text split into runs of one colour each; base is the colour outside any markup.
  static std::vector<Run> Parse(std::string_view text, engine::Color base);
  // Text shown as it is (a player's name, typed text): every "[" becomes "[[]", so no part of it
  // reads as markup.
  static std::string Escape(std::string_view text);
  // The text without its markup.
  static std::string Strip(std::string_view text);
  // "[RRGGBB]" of a colour.
  static std::string EncodeColor(engine::Color color);
  // Text wrapped in a colour: "[RRGGBB]text[-]".
  static std::string Colorize(std::string_view text, engine::Color color);

 private:
  // Length of a markup tag at the start of text (0 when none); the colour of a colour tag.
  enum class Tag { Color, Pop, Bracket };
  static size_t TagAt(std::string_view text, Tag& tag, engine::Color& color);
};

}  // namespace ui
