/*
 * Parses the text, walks the tree replacing values in place, and writes the result back out
 * compactly, so the input's whitespace is lost.
 */
#include "core/RedactedJson.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace {

void Redact(nlohmann::json& j) {
  if (j.is_object()) {
    for (auto& [key, value] : j.items()) {
      std::string lower = key;
      // Taking unsigned char matters: tolower is undefined for negative char values.
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      if (lower.find("token") != std::string::npos) {
        // Replaces the whole value, even an object or array, so no descent is needed.
        value = "(redacted)";
      } else {
        Redact(value);
      }
    }
  } else if (j.is_array()) {
    for (auto& element : j) Redact(element);
  }
}

}  // namespace

std::string RedactedJson(const std::string& text) {
  // With false, bad input gives a discarded value instead of an exception.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return "(not JSON)";
  Redact(j);
  return j.dump();
}
