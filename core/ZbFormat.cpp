#include "core/ZbFormat.h"

#include <cctype>

#include "engine/Random.h"
#include "ui/ColorMarkup.h"

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// n with at least `digits` digits, zero-padded; a minus sign comes before the padding.
std::string Padded(int n, int digits) {
  const int64_t value = n;
  std::string text = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

std::string D3(int n) { return Padded(n, 3); }

std::string PlainOrD3(int n, bool rem) { return rem ? D3(n) : std::to_string(n); }

struct SpanParts {
  int64_t days, hours, minutes, seconds;
};

SpanParts Split(ZbFormat::TimeSpan span) {
  using namespace std::chrono;
  const int64_t totalSeconds = duration_cast<seconds>(span).count();
  return {totalSeconds / 86400, (totalSeconds / 3600) % 24, (totalSeconds / 60) % 60, totalSeconds % 60};
}

}  // namespace

std::string ZbFormat::FirstName(std::string_view name) {
  size_t begin = 0;
  size_t end = name.size();
  while (begin < end && IsSpace(name[begin])) ++begin;
  while (end > begin && IsSpace(name[end - 1])) --end;
  std::string_view trimmed = name.substr(begin, end - begin);
  const size_t blank = trimmed.find(' ');
  return std::string(blank == std::string_view::npos ? trimmed : trimmed.substr(0, blank));
}

std::string ZbFormat::ScoreNameFormat(std::string_view name) {
  std::string first = FirstName(name);
  for (char& c : first) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return first;
}

std::string ZbFormat::FirstLetterToUpper(std::string_view text) {
  std::string result(text);
  if (result.size() < 2) {
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  } else {
    result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
  }
  return result;
}

std::string ZbFormat::FormatText(std::string_view text) {
  const PlayerNameSource* source = Seam<PlayerNameSource>::Find();
  return FormatText(text, source ? (*source)() : std::string());
}

std::string ZbFormat::FormatText(std::string_view text, std::string_view playerName) {
  static constexpr std::string_view kTag = "[name]";
  // The name is the player's own text: shown as typed, its brackets never read as markup.
  const std::string name = ui::ColorMarkup::Escape(FirstLetterToUpper(playerName));
  std::string result;
  size_t pos = 0;
  while (true) {
    const size_t hit = text.find(kTag, pos);
    if (hit == std::string_view::npos) break;
    result.append(text.substr(pos, hit - pos));
    result.append(name);
    pos = hit + kTag.size();
  }
  result.append(text.substr(pos));
  return result;
}

std::string ZbFormat::FormatRank(int n) {
  if (n == 0) return "0";
  const int abs100 = n < 0 ? -(n % 100) : n % 100;
  const char* suffix = "th";
  if (abs100 < 11 || abs100 > 13) {
    switch (abs100 % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return std::to_string(n) + suffix;
}

std::string ZbFormat::SingularPlural(std::string_view singular, std::string_view plural, int n) {
  return std::string(n == 1 ? singular : plural);
}

std::string ZbFormat::IndexName(int n) { return Padded(n, 5); }

std::string ZbFormat::FormatWinnings(int n, int minForM, int minForK) {
  if (n >= minForM) return std::to_string(n / 1000000) + "M";
  if (n >= minForK) return std::to_string(n / 1000) + "k";
  return std::to_string(n);
}

std::string ZbFormat::RandomFrom(const std::vector<std::string>& variants) {
  if (variants.empty()) return "";
  return variants[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(variants.size())))];
}

std::string ZbFormat::GroupDigits(int n, bool rem, char separator) {
  const std::string sep(1, separator);
  if (n < 1000) return PlainOrD3(n, rem);
  if (n <= 999999) return PlainOrD3(n / 1000, rem) + sep + D3(n % 1000);
  const int r = n % 1000000;
  std::string result = PlainOrD3(n / 1000000, rem) + sep;
  if (r >= 1000) return result + GroupDigits(r, true, separator);
  if (r >= 1) return result + "000" + sep + D3(r);
  return result + "000" + sep + "000";
}

std::string ZbFormat::FormatPrice(int n, bool rem) { return GroupDigits(n, rem, ' '); }

std::string ZbFormat::FormatScore(int n, bool rem) { return GroupDigits(n, rem, ','); }

float ZbFormat::WinPercent(int wins, int loses) {
  const int64_t total = static_cast<int64_t>(wins) + loses;
  if (total == 0) return 0.0f;
  return static_cast<float>(wins) / static_cast<float>(total);
}

std::string ZbFormat::FormatPercent(float p) { return std::to_string(static_cast<int>(p * 100.0f)); }

std::string ZbFormat::Implode(const std::vector<std::string>& texts, std::string_view glue) {
  std::string result;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) result.append(glue);
    result.append(texts[i]);
  }
  return result;
}

std::string ZbFormat::FormatTime(int n) { return n > 9 ? std::to_string(n) : "0" + std::to_string(n); }

std::string ZbFormat::FormatTimeSpan(TimeSpan span) {
  using namespace std::chrono;
  const SpanParts parts = Split(span);
  std::string result;
  if (span >= duration_cast<TimeSpan>(days(1))) result += FormatTime(static_cast<int>(parts.days)) + ":";
  if (span >= duration_cast<TimeSpan>(hours(1))) result += FormatTime(static_cast<int>(parts.hours)) + ":";
  result += FormatTime(static_cast<int>(parts.minutes)) + ":" + FormatTime(static_cast<int>(parts.seconds));
  return result;
}

std::string ZbFormat::FormatTimeSpanHuman(TimeSpan span, std::string_view hours, std::string_view minutes,
                                          std::string_view seconds, bool useAnd) {
  const SpanParts parts = Split(span);
  std::string result;
  if (parts.days > 0) result += std::to_string(parts.days) + "d ";
  if (parts.hours > 0) result += std::to_string(parts.hours) + std::string(hours) + " ";
  if (parts.minutes > 0) result += std::to_string(parts.minutes) + std::string(minutes) + " ";
  if (parts.seconds == 0) return result;
  if (!result.empty() && useAnd) result += "and ";
  result += std::to_string(parts.seconds) + std::string(seconds);
  return result;
}
