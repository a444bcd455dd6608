#pragma once

#include <string>
#include <string_view>

// The player's typed name: stored as typed within bounds, shown as typed.
namespace player_name_text {

// The longest name kept, in characters.
constexpr size_t kMaxCharacters = 24;

// The text without control characters, cut after kMaxCharacters characters (whole UTF-8
// sequences).
std::string Clean(std::string_view typed);
// The text for a label: its colour markup escaped, so "[FF0000]" shows as typed.
std::string ForLabel(std::string_view name);

}  // namespace player_name_text
