/*
 * Checks the lobby filter through its public calls, with one fixed room as the yardstick. The
 * first test sends a table of texts through Parse, and those expected to be valid go on to Matches
 * with an expected answer. The second keeps the filter fixed while the listed keys and the room
 * vary, then tries texts exactly at the length and nesting limits.
 */
#include "multiplayer/network/LobbyFilter.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct Case {
  std::string text;
  bool valid;
  // For valid texts: whether the room with C0 = 1300 and C1 = 5 (both listed) passes.
  bool matches = false;
};

// C2 holds text and levelName holds a number under a name the grammar does not know, so each
// exercises a different way for a property to stay out of reach.
RoomProperties Room() { return {{"C0", 1300.0}, {"C1", 5.0}, {"C2", std::string("text")}, {"levelName", 1.0}}; }
// C2 is listed on purpose: its comparison then fails because of the value's type and not for want
// of listing.
const std::vector<std::string> kListed{"C0", "C1", "C2"};

// The row with an embedded zero byte passes its length explicitly, since building the string from
// the literal alone would stop at that byte and leave the valid "C0 > 1".
TEST(LobbyFilterTest, TableOfValidInvalidAndHostileTexts) {
  const Case cases[] = {
      // valid
      {"C0 > 1200 AND C0 < 1400", true, true},
      {"C0 > 1300 AND C0 < 1400", true, false},
      {"c0>1200 and c0<1400", true, true},
      {"C0 >= 1300", true, true},
      {"C0 <= 1299.5", true, false},
      {"C0 = 1300", true, true},
      {"C0 <> 1300", true, false},
      {"C0 != 1300", true, false},
      {"NOT C0 = 1300", true, false},
      {"NOT NOT C0 = 1300", true, true},
      {"C0 < 0 OR C1 = 5", true, true},
      {"(C0 < 0 OR C1 = 5) AND C0 > -10.25", true, true},
      {"C0 < 0 OR C1 = 5 AND C0 < 0", true, false},  // AND binds tighter
      {"1200 < C0", true, true},
      {"C1 < C0", true, true},
      {"C3 = 0", true, false},     // not in the room
      {"NOT C3 = 0", true, true},  // a missing key's comparison is false
      {"C2 = 0", true, false},     // a text value never compares
      {"  ", true, true},          // no filter
      {"", true, true},
      // invalid
      {"C0 >", false},
      {"C0 1200", false},
      {"> 1200", false},
      {"C0 > 1200 AND", false},
      {"(C0 > 1200", false},
      {"C0 > 1200)", false},
      {"C0 > 12e3", false},
      {"C0 > 1.2.3", false},
      {"C0 > -", false},
      {"C0 > .", false},
      {"C10 > 1", false},
      {"levelName = 1", false},
      {"C0 == 1", false},
      {"C0 > 1200 XOR C0 < 1", false},
      {"C0 > 99999999999999999999", false},
      // hostile: never more than this parser's own grammar
      {"C0 > 1; DROP TABLE rooms", false},
      {"C0 > 1 -- comment", false},
      {"C0 = 'x' OR '1'='1'", false},
      {"redis.call('FLUSHALL')", false},
      {"C0 > 1 /* */", false},
      {"C0 > 1\x01", false},
      {"C0 > 1 \xc3\xa9", false},
      {std::string("C0 > 1\0", 7), false},
      {std::string(LobbyFilter::kMaxLength + 1, ' '), false},
      {std::string(40, '(') + "C0 = 1" + std::string(40, ')'), false},
      {[] {
         std::string s;
         // Twenty NOTs pass the limit of 16 without a single parenthesis, showing that NOT counts
         // as nesting too.
         for (int i = 0; i < 20; ++i) s += "NOT ";
         return s + "C0 = 1";
       }(),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LobbyFilter::Parsed parsed = LobbyFilter::Parse(c.text);
    EXPECT_EQ(parsed.filter.has_value(), c.valid) << parsed.error;
    if (c.valid) {
      EXPECT_TRUE(parsed.error.empty());
      EXPECT_EQ(parsed.filter->Matches(Room(), kListed), c.matches);
    } else {
      // A refusal must carry a reason, just as an accepted text must carry none.
      EXPECT_FALSE(parsed.error.empty());
    }
  }
}

TEST(LobbyFilterTest, OnlyListedKeysAreSeenAndTheBoundsHold) {
  const LobbyFilter filter = *LobbyFilter::Parse("C0 > 1200 AND C0 < 1400").filter;
  EXPECT_TRUE(filter.Matches(Room(), kListed));
  EXPECT_FALSE(filter.Matches(Room(), {"C1"}));  // C0 kept but not listed
  // Here the key is listed but the room does not hold it, the reverse of the case above.
  EXPECT_FALSE(filter.Matches({}, kListed));

  // At the bounds: the longest text and the deepest nesting that are allowed still parse.
  std::string deep =
      std::string(LobbyFilter::kMaxDepth - 1, '(') + "C0 = 1300" + std::string(LobbyFilter::kMaxDepth - 1, ')');
  // Fifteen parentheses put the comparison at depth 15, the last one ParseNot accepts.
  ASSERT_TRUE(LobbyFilter::Parse(deep).filter.has_value()) << LobbyFilter::Parse(deep).error;
  EXPECT_TRUE(LobbyFilter::Parse(deep).filter->Matches(Room(), kListed));
  std::string longest = "C0 = 1300";
  while (longest.size() + 13 <= LobbyFilter::kMaxLength) longest += " OR C1 = 4444";
  // The start has 9 characters and each addition 13, so 19 additions give exactly 256 and nothing
  // is padded now; the resize keeps the length at the limit if those pieces change.
  longest.resize(LobbyFilter::kMaxLength, ' ');
  ASSERT_TRUE(LobbyFilter::Parse(longest).filter.has_value());
  // Only the first comparison holds, as C1 is 5, so its true has to survive all the ORs after it.
  EXPECT_TRUE(LobbyFilter::Parse(longest).filter->Matches(Room(), kListed));
}

}  // namespace
