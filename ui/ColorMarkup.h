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
  // The same runs handed to piece(std::string_view, engine::Color) as views into text, without
  // copying: a run broken by "[[]" comes as its parts and the "[" between them, each in the run's
  // colour. Allocates nothing unless colours nest deeper than 16.
  template <typename F>
  static void Visit(std::string_view text, engine::Color base, F&& piece);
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

template <typename F>
void ColorMarkup::Visit(std::string_view text, engine::Color base, F&& piece) {
  constexpr size_t kInline = 16;
  engine::Color shallow[kInline];
  std::vector<engine::Color> deeper;
  shallow[0] = base;
  size_t depth = 1;
  auto top = [&]() { return depth <= kInline ? shallow[depth - 1] : deeper[depth - 1 - kInline]; };
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    Tag tag = Tag::Color;
    engine::Color color;
    const size_t len = TagAt(text.substr(i), tag, color);
    if (len == 0) {
      ++i;
      continue;
    }
    if (i > start) piece(text.substr(start, i - start), top());
    if (tag == Tag::Bracket) {
      piece(std::string_view("["), top());
    } else if (tag == Tag::Pop) {
      if (depth > 1) {
        if (depth > kInline) deeper.pop_back();
        --depth;
      }
    } else {
      if (depth < kInline) {
        shallow[depth] = color;
      } else {
        deeper.push_back(color);
      }
      ++depth;
    }
    i += len;
    start = i;
  }
  if (start < text.size()) piece(text.substr(start), top());
}

}  // namespace ui
