#include "tools/ToolOptions.h"

#include <charconv>
#include <cstdio>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"

std::optional<std::int64_t> ToolOptions::Integer(std::string_view name, std::int64_t fallback, std::int64_t low,
                                                 std::int64_t high) {
  const std::optional<std::string> text = engine::CommandLine::Option(name);
  if (!text) return fallback;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size() || value < low || value > high) {
    engine::Log::Error("Invalid --" + std::string(name) + " value '" + *text + "': a whole number from " +
                       std::to_string(low) + " to " + std::to_string(high));
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> ToolOptions::Text(std::string_view name, std::string fallback) {
  const std::optional<std::string> text = engine::CommandLine::Option(name);
  if (!text) return fallback;
  if (text->empty()) {
    engine::Log::Error("--" + std::string(name) + " needs a value");
    return std::nullopt;
  }
  return text;
}

void ToolOptions::Fail(const std::string& message) {
  engine::Log::Error(message);
  engine::Application::Quit(2);
}

std::string ToolOptions::Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}
