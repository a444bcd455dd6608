#include "ui/ColorMarkup.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Color;
using ui::ColorMarkup;

TEST(ColorMarkupTest, SplitsTextIntoColouredRuns) {
  const auto runs = ColorMarkup::Parse("Score [FFFF00]11[-] to [FF0000]9[00FF00]!![-]?[-] end", Color::white());
  ASSERT_EQ(runs.size(), 7u);
  const struct {
    const char* text;
    Color color;
  } expected[] = {
      {"Score ", Color::white()}, {"11", Color(1, 1, 0)}, {" to ", Color::white()}, {"9", Color(1, 0, 0)},
      {"!!", Color(0, 1, 0)},     {"?", Color(1, 0, 0)},  {" end", Color::white()},
  };
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, expected[i].text) << i;
    EXPECT_EQ(runs[i].color, expected[i].color) << i;
  }
}

TEST(ColorMarkupTest, StripKeepsTextThatIsNotMarkup) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain", "plain"},
      {"[FFFF00]gold[-]", "gold"},
      {"[ff000080]half red[-]", "half red"},
      {"[name] and [b]bold[/b]", "[name] and [b]bold[/b]"},
      {"[GGGGGG]x[-]", "[GGGGGG]x"},
      {"unbalanced [-][-] pops", "unbalanced  pops"},
      {"[FFFF00", "[FFFF00"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorMarkup::Strip(c.in), c.out) << c.in;
}

TEST(ColorMarkupTest, AlphaTagAndEncoding) {
  const auto runs = ColorMarkup::Parse("[FF000080]x", Color::white());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NEAR(runs[0].color.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(ColorMarkup::EncodeColor(Color(1, 1, 0)), "[FFFF00]");
  EXPECT_EQ(ColorMarkup::Colorize("11", Color(1, 0, 0)), "[FF0000]11[-]");
}

TEST(ColorMarkupTest, EscapedTextShowsEveryCharacterAsTyped) {
  const char* typed[] = {"[FF0000]Red[-]", "[-]", "[[]", "a[b]c", "[FFFF00", "plain", ""};
  for (const char* text : typed) {
    const std::string escaped = ColorMarkup::Escape(text);
    EXPECT_EQ(ColorMarkup::Strip(escaped), text) << text;
    const auto runs = ColorMarkup::Parse("Winner: " + escaped, Color::white());
    for (const auto& run : runs) EXPECT_EQ(run.color, Color::white()) << text;
  }
  // Authored markup around an escaped name still colours.
  const auto runs = ColorMarkup::Parse("[FFFF00]" + ColorMarkup::Escape("[-]Bob") + "[-] wins", Color::white());
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "[-]Bob");
  EXPECT_EQ(runs[0].color, Color(1, 1, 0, 1));
  EXPECT_EQ(runs[1].text, " wins");
}

// Visit hands out the same characters in the same colours as Parse, as views, also past the
// sixteen colours it keeps without allocating.
TEST(ColorMarkupTest, VisitShowsWhatParseShows) {
  std::string deep;
  for (int i = 0; i < 20; ++i) deep += (i % 2 == 0 ? "[FF0000]r" : "[00FF00]g");
  for (int i = 0; i < 20; ++i) deep += "[-]p";
  const std::string texts[] = {"Score [FFFF00]11[-] to [FF0000]9[00FF00]!![-]?[-] end", "a[[]b[FF000080]c[[][-]d",
                               "[name] [-][-] [FFFF00", "", deep};
  using Colored = std::vector<std::pair<char, Color>>;
  for (const std::string& text : texts) {
    Colored parsed, visited;
    for (const auto& run : ColorMarkup::Parse(text, Color::white())) {
      for (char c : run.text) parsed.emplace_back(c, run.color);
    }
    ColorMarkup::Visit(text, Color::white(), [&](std::string_view piece, Color color) {
      EXPECT_FALSE(piece.empty()) << text;
      for (char c : piece) visited.emplace_back(c, color);
    });
    EXPECT_EQ(visited, parsed) << text;
  }
}

}  // namespace
