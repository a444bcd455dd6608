#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "multiplayer/network/RoomTypes.h"

// A lobby's room filter such as "C0 > 1200 AND C0 < 1400": comparisons (=, <>, !=, <, <=, >, >=)
// of the lobby's listed keys C0 to C9 and numbers, joined by AND, OR, NOT and parentheses
// (keywords in any case). Anything else is refused with a reason; the text is only ever read by
// this parser. A comparison with a key the room does not list, or lists with a text value, is
// false.
class LobbyFilter {
 public:
  static constexpr size_t kMaxLength = 256;
  static constexpr int kMaxDepth = 16;

  struct Parsed;
  // The filter, or the reason it is refused. The empty or all-blank text matches every room.
  static Parsed Parse(std::string_view text);

  // Whether a room with these properties, of which the keys `listed` are listed in the lobby,
  // passes the filter.
  bool Matches(const RoomProperties& properties, const std::vector<std::string>& listed) const;
  bool matchesEverything() const { return program_.empty(); }

 private:
  enum class Op : uint8_t { Compare, And, Or, Not };
  enum class Cmp : uint8_t { Eq, Ne, Lt, Le, Gt, Ge };
  // A side of a comparison: key index 0..9, or -1 for the number.
  struct Operand {
    int key = -1;
    double number = 0;
  };
  struct Step {
    Op op = Op::Compare;
    Cmp cmp = Cmp::Eq;
    Operand left;
    Operand right;
  };
  friend class LobbyFilterParser;
  std::vector<Step> program_;  // postfix order
};

struct LobbyFilter::Parsed {
  std::optional<LobbyFilter> filter;
  std::string error;
};
