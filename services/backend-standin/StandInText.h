#pragma once

// Reading and checking the text of the stand-in's requests, and writing its answers.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save/store/ProtoIO.h"

namespace standin {

// Base64 of the SHA-256 digest of the text.
std::string Sha256Base64(const std::string& text);
// The %XX escapes decoded; none for a broken escape.
std::optional<std::string> PercentDecode(std::string_view text);
// Well-formed UTF-8: no stray or over-long sequences, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text);
// The standard alphabet with padding only at the end, nothing else (no spaces or line breaks).
bool IsStrictBase64(std::string_view text);
// "2026-12-26T19:30:12.1234567Z" (the fraction optional) as milliseconds since 1970.
std::optional<int64_t> ParseUtcTimestamp(std::string_view text);
int64_t RealNowMs();
// The path as it may appear in the log: short and printable.
std::string LoggedPath(const std::string& path);
// The pieces of a comma-separated list, empty pieces left out.
std::vector<std::string> SplitList(std::string_view text);

// A whole decimal number in range, nothing around it.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A finite decimal number (as "1.5" or "12"), nothing around it.
std::optional<double> ParseFinite(std::string_view text);

// The record's bytes as a string (empty when it cannot be written).
template <class T>
std::string Encode(const T& record) {
  auto bytes = ProtoIO::SerializeToByteArray(record);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace standin
