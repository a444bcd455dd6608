#include "core/ZbFormat.h"

#include <chrono>
#include <cstdint>

#include <gtest/gtest.h>

#include "ui/ColorMarkup.h"

using namespace std::chrono_literals;

namespace {

struct IntCase {
  int n;
  const char* expected;
};

TEST(ZbFormatTest, RanksUseEnglishOrdinals) {
  const IntCase cases[] = {
      {0, "0"},       {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},       {10, "10th"},
      {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},     {23, "23rd"},
      {24, "24th"},   {31, "31st"},   {32, "32nd"},   {33, "33rd"},   {101, "101st"},   {102, "102nd"},
      {111, "111th"}, {112, "112th"}, {113, "113th"}, {121, "121st"}, {1000, "1000th"}, {1001, "1001st"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZbFormat::FormatRank(c.n), c.expected) << c.n;
}

TEST(ZbFormatTest, PricesGroupDigitsByThrees) {
  struct Case {
    int n;
    bool rem;
    const char* price;
    const char* score;
  };
  const Case cases[] = {
      {0, false, "0", "0"},
      {5, false, "5", "5"},
      {5, true, "005", "005"},
      {999, false, "999", "999"},
      {1000, false, "1 000", "1,000"},
      {1234, false, "1 234", "1,234"},
      {1234, true, "001 234", "001,234"},
      {999999, false, "999 999", "999,999"},
      {1000000, false, "1 000 000", "1,000,000"},
      {1000005, false, "1 000 005", "1,000,005"},
      {1001000, false, "1 001 000", "1,001,000"},
      {1234567, false, "1 234 567", "1,234,567"},
      {20000999, false, "20 000 999", "20,000,999"},
      {1234567890, false, "1234 567 890", "1234,567,890"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZbFormat::FormatPrice(c.n, c.rem), c.price) << c.n;
    EXPECT_EQ(ZbFormat::FormatScore(c.n, c.rem), c.score) << c.n;
  }
}

TEST(ZbFormatTest, WinningsInThousandsAndMillions) {
  const IntCase cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1k"}, {1500, "1k"}, {999999, "999k"}, {1000000, "1M"}, {2500000, "2M"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZbFormat::FormatWinnings(c.n, 1000000, 1000), c.expected) << c.n;
}

TEST(ZbFormatTest, NumberTexts) {
  EXPECT_EQ(ZbFormat::IndexName(7), "00007");
  EXPECT_EQ(ZbFormat::IndexName(123456), "123456");
  // Negative numbers keep all their padding digits after the sign.
  EXPECT_EQ(ZbFormat::IndexName(-7), "-00007");
  EXPECT_EQ(ZbFormat::IndexName(INT32_MIN), "-2147483648");
  EXPECT_EQ(ZbFormat::FormatPrice(-5, true), "-005");
  EXPECT_EQ(ZbFormat::FormatTime(0), "00");
  EXPECT_EQ(ZbFormat::FormatTime(5), "05");
  EXPECT_EQ(ZbFormat::FormatTime(9), "09");
  EXPECT_EQ(ZbFormat::FormatTime(10), "10");
  EXPECT_EQ(ZbFormat::FormatTime(123), "123");
  EXPECT_EQ(ZbFormat::SingularPlural("coin", "coins", 1), "coin");
  EXPECT_EQ(ZbFormat::SingularPlural("coin", "coins", 0), "coins");
  EXPECT_EQ(ZbFormat::SingularPlural("coin", "coins", 2), "coins");
}

TEST(ZbFormatTest, PercentagesTruncateTowardsZero) {
  EXPECT_FLOAT_EQ(ZbFormat::WinPercent(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(ZbFormat::WinPercent(3, 1), 0.75f);
  EXPECT_FLOAT_EQ(ZbFormat::WinPercent(0, 5), 0.0f);
  EXPECT_EQ(ZbFormat::FormatPercent(0.75f), "75");
  EXPECT_EQ(ZbFormat::FormatPercent(0.999f), "99");
  EXPECT_EQ(ZbFormat::FormatPercent(1.0f), "100");
  EXPECT_EQ(ZbFormat::FormatPercent(-0.015f), "-1");
}

TEST(ZbFormatTest, Names) {
  EXPECT_EQ(ZbFormat::FirstName("  Anna Maria  "), "Anna");
  EXPECT_EQ(ZbFormat::FirstName("Anna"), "Anna");
  EXPECT_EQ(ZbFormat::FirstName(""), "");
  EXPECT_EQ(ZbFormat::FirstName("   "), "");
  EXPECT_EQ(ZbFormat::ScoreNameFormat("  Anna Maria  "), "ANNA");
  EXPECT_EQ(ZbFormat::FirstLetterToUpper("a"), "A");
  EXPECT_EQ(ZbFormat::FirstLetterToUpper("anna"), "Anna");
  EXPECT_EQ(ZbFormat::FirstLetterToUpper("aNNA"), "ANNA");
  EXPECT_EQ(ZbFormat::FirstLetterToUpper(""), "");
}

TEST(ZbFormatTest, FormatTextPutsThePlayersNameForEveryTag) {
  EXPECT_EQ(ZbFormat::FormatText("Hi [name], [name]!", "anna"), "Hi Anna, Anna!");
  EXPECT_EQ(ZbFormat::FormatText("no tag", "anna"), "no tag");
  EXPECT_EQ(ZbFormat::FormatText("[name", "anna"), "[name");
  EXPECT_EQ(ZbFormat::FormatText("[name]", ""), "");
  // The authored text keeps its markup; the player's name is shown as typed.
  const std::string text = ZbFormat::FormatText("[FFFF00][name][-] wins", "[ff0000]bob[-]");
  EXPECT_EQ(ui::ColorMarkup::Strip(text), "[ff0000]bob[-] wins");
  EXPECT_EQ(ui::ColorMarkup::Parse(text, engine::Color::white()).front().color, engine::Color(1, 1, 0, 1));
}

TEST(ZbFormatTest, Implode) {
  EXPECT_EQ(ZbFormat::Implode({}, ", "), "");
  EXPECT_EQ(ZbFormat::Implode({"a"}, ", "), "a");
  EXPECT_EQ(ZbFormat::Implode({"a", "b", "c"}, ", "), "a, b, c");
}

TEST(ZbFormatTest, ClockTexts) {
  struct Case {
    ZbFormat::TimeSpan span;
    const char* expected;
  };
  const Case cases[] = {
      {0s, "00:00"},
      {5s, "00:05"},
      {65s, "01:05"},
      {59min + 59s, "59:59"},
      {1h, "01:00:00"},
      {2h + 3min + 4s, "02:03:04"},
      {23h + 59min + 59s, "23:59:59"},
      {24h + 3min + 4s, "01:00:03:04"},
      {24h * 12 + 5h, "12:05:00:00"},
      {1500ms, "00:01"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZbFormat::FormatTimeSpan(c.span), c.expected) << c.expected;
}

TEST(ZbFormatTest, HumanTimeSpans) {
  struct Case {
    ZbFormat::TimeSpan span;
    bool useAnd;
    const char* expected;
  };
  const Case cases[] = {
      {0s, false, ""},
      {3s, false, "3s"},
      {3s, true, "3s"},
      {1h + 2min + 3s, false, "1h 2m 3s"},
      {1h + 2min + 3s, true, "1h 2m and 3s"},
      {2h, false, "2h "},
      {2min, true, "2m "},
      {24h + 1s, false, "1d 1s"},
      {48h + 30min, false, "2d 30m "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZbFormat::FormatTimeSpanHuman(c.span, "h", "m", "s", c.useAnd), c.expected) << c.expected;
}

TEST(ZbFormatTest, RandomFromPicksOneOfTheVariants) {
  EXPECT_EQ(ZbFormat::RandomFrom({}), "");
  EXPECT_EQ(ZbFormat::RandomFrom({"only"}), "only");
  const std::vector<std::string> variants{"a", "b", "c"};
  bool seen[3] = {false, false, false};
  for (int i = 0; i < 200; ++i) {
    const std::string pick = ZbFormat::RandomFrom(variants);
    ASSERT_EQ(pick.size(), 1u);
    ASSERT_GE(pick[0], 'a');
    ASSERT_LE(pick[0], 'c');
    seen[pick[0] - 'a'] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

}  // namespace
