#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Seam.h"

// Texts of numbers, names, ranks, prices and time spans shown on the screens.
class ZbFormat {
 public:
  // A time span in 100-ns ticks; seconds, milliseconds and the like convert to it implicitly.
  using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

  // The name trimmed and cut at its first blank.
  static std::string FirstName(std::string_view name);
  static std::string ScoreNameFormat(std::string_view name);
  static std::string FirstLetterToUpper(std::string_view text);
  // Every "[name]" replaced by the saved player's name with a capital first letter, its brackets
  // escaped so that the name shows as typed. The name comes from the seam PlayerNameSource, which
  // the player state fills at start-up (an empty name without one).
  static std::string FormatText(std::string_view text);
  struct PlayerNameSource : SeamCall<std::string()> {
    using SeamCall::SeamCall;
  };
  static std::string FormatText(std::string_view text, std::string_view playerName);

  static std::string FormatRank(int n);
  static std::string SingularPlural(std::string_view singular, std::string_view plural, int n);
  static std::string IndexName(int n);
  static std::string FormatWinnings(int n, int minForM, int minForK);
  // One of the texts at random; "" for an empty list.
  static std::string RandomFrom(const std::vector<std::string>& variants);
  static std::string FormatPrice(int n, bool rem = false);
  static std::string FormatScore(int n, bool rem = false);
  static float WinPercent(int wins, int loses);
  static std::string FormatPercent(float p);
  static std::string Implode(const std::vector<std::string>& texts, std::string_view glue);
  static std::string FormatTime(int n);
  static std::string FormatTimeSpan(TimeSpan span);
  static std::string FormatTimeSpanHuman(TimeSpan span, std::string_view hours, std::string_view minutes,
                                         std::string_view seconds, bool useAnd);

 private:
  static std::string GroupDigits(int n, bool rem, char separator);
};
