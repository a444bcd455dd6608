/*
 * Bounds a typed name for storing, and escapes its colour markup for showing.
 */
#include "social/profile/PlayerNameText.h"

#include "ui/ColorMarkup.h"

namespace player_name_text {

std::string Clean(std::string_view typed) {
  std::string kept;
  size_t characters = 0;
  for (size_t i = 0; i < typed.size(); ++i) {
    const auto c = static_cast<unsigned char>(typed[i]);
    if (c < 0x20 || c == 0x7F) continue;
    const bool continuation = (c & 0xC0) == 0x80;
    if (!continuation) {
      // Tested at a character's first byte only, so the 24th character still gets its continuation
      // bytes before a 25th ends the loop.
      if (characters == kMaxCharacters) break;
      ++characters;
    }
    kept.push_back(static_cast<char>(c));
  }
  return kept;
}

std::string ForLabel(std::string_view name) { return ui::ColorMarkup::Escape(name); }

}  // namespace player_name_text
