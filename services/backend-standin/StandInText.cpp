/*
 * Decodes and checks request text strictly, and provides the digest, clock and log helpers that go
 * with it. The parsers take the whole text or return nothing, so a caller can't mistake a readable
 * prefix for a valid value. The functions share no state and may be called in any order;
 * ParseUtcTimestamp builds on ParseNumber from the header.
 */
#include "services/backend-standin/StandInText.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <span>

#include "save/store/Base64.h"

namespace standin {

std::string Sha256Base64(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  return base64::Encode(std::span<const uint8_t>(digest, length));
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// Decodes once, so "%2541" gives "%41", and a plus sign stays a plus. The result may hold any
// byte, including zero; it is not checked as UTF-8 here.
std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text before they are read. "%41" gives 4 * 16 + 1 = 65, an
    // "A".
    if (i + 2 >= text.size() || HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0) return std::nullopt;
    out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
    i += 2;
  }
  return out;
}

// Well-formed UTF-8: no stray or over-long sequences, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, code = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so a sequence cut off by the end is refused
    // before it is read.
    if (i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

// The standard alphabet with padding only at the end, nothing else (no spaces or line breaks).
bool IsStrictBase64(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  // Counts the characters before the trailing padding. Empty text passes, while "A===" fails the
  // next check with three padding signs.
  const size_t data = text.find_last_not_of('=') == std::string_view::npos ? 0 : text.find_last_not_of('=') + 1;
  if (text.size() - data > 2) return false;
  return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(data), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
  });
}

// "2026-12-26T19:30:12.1234567Z" (the fraction optional) as milliseconds since 1970.
std::optional<int64_t> ParseUtcTimestamp(std::string_view text) {
  // The length test comes first because the fixed positions after it are read without further
  // checks.
  if (text.size() < 20 || text.back() != 'Z' || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
      text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  auto field = [&](size_t at, size_t length) { return ParseNumber<int>(text.substr(at, length)); };
  const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
  const auto hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  std::string_view rest = text.substr(19, text.size() - 20);
  int64_t millis = 0;
  if (!rest.empty()) {
    if (rest[0] != '.' || rest.size() < 2 || rest.size() > 10) return std::nullopt;
    const auto digits = rest.substr(1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    // Cut to milliseconds, not rounded: ".5" becomes 500 and ".1234567" becomes 123. The digit
    // check above ensures that the number parses.
    std::string three(digits.substr(0, 3));
    three.resize(3, '0');
    millis = *ParseNumber<int>(three);
  }
  const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // The calendar check refuses days such as 30 February; a leap second written as 60 is refused
  // too.
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const auto at = std::chrono::sys_days(date) + std::chrono::hours(*hour) + std::chrono::minutes(*minute) +
                  std::chrono::seconds(*second);
  return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() + millis;
}

int64_t RealNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The path as it may appear in the log: short and printable.
std::string LoggedPath(const std::string& path) {
  std::string out = path.substr(0, 120);
  // Line breaks become "?" as well, so one path can't spread over several log lines.
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  }
  return path.size() > 120 ? out + "..." : out;
}

std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> pieces;
  size_t from = 0;
  while (from <= text.size()) {
    // Without a further comma the piece runs to the end, and from then passes the size and ends
    // the loop. "a,,b" gives "a" and "b".
    const size_t comma = std::min(text.find(',', from), text.size());
    if (comma > from) pieces.emplace_back(text.substr(from, comma - from));
    from = comma + 1;
  }
  return pieces;
}

std::optional<double> ParseFinite(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which is why the finite check is needed.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace standin
