#include "ui/ColorMarkup.h"

#include <cstdio>

namespace ui {

size_t ColorMarkup::TagAt(std::string_view text, Tag& tag, engine::Color& color) {
  if (text.size() < 3 || text[0] != '[') return 0;
  if (text.substr(0, 3) == "[-]") {
    tag = Tag::Pop;
    return 3;
  }
  if (text.substr(0, 3) == "[[]") {
    tag = Tag::Bracket;
    return 3;
  }
  for (size_t len : {8u, 10u}) {
    if (text.size() >= len && text[len - 1] == ']') {
      if (auto parsed = engine::ColorUtility::ParseHex32(text.substr(1, len - 2))) {
        tag = Tag::Color;
        color = engine::Color(*parsed);
        if (len == 8) color.a = 1.0f;
        return len;
      }
    }
  }
  return 0;
}

std::vector<ColorMarkup::Run> ColorMarkup::Parse(std::string_view text, engine::Color base) {
  std::vector<Run> runs;
  std::vector<engine::Color> stack{base};
  std::string current;
  auto flush = [&] {
    if (!current.empty()) runs.push_back({std::move(current), stack.back()});
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    Tag tag = Tag::Color;
    engine::Color color;
    const size_t len = TagAt(text.substr(i), tag, color);
    if (len == 0) {
      current.push_back(text[i++]);
      continue;
    }
    if (tag == Tag::Bracket) {
      current.push_back('[');
      i += len;
      continue;
    }
    flush();
    if (tag == Tag::Pop) {
      if (stack.size() > 1) stack.pop_back();
    } else {
      stack.push_back(color);
    }
    i += len;
  }
  flush();
  return runs;
}

std::string ColorMarkup::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '[') {
      out += "[[]";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string ColorMarkup::Strip(std::string_view text) {
  std::string out;
  for (const auto& run : Parse(text, engine::Color::white())) out += run.text;
  return out;
}

std::string ColorMarkup::EncodeColor(engine::Color color) {
  const engine::Color32 c(color);
  char buf[16];
  std::snprintf(buf, sizeof buf, "[%02X%02X%02X]", c.r, c.g, c.b);
  return buf;
}

std::string ColorMarkup::Colorize(std::string_view text, engine::Color color) {
  return EncodeColor(color) + std::string(text) + "[-]";
}

}  // namespace ui
