#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The command-line values of the developer tools and their shared report helpers.
class ToolOptions {
 public:
  // The option as a whole number from low to high, fallback when not given; empty with an error
  // line naming the option and its range when it is not such a number.
  static std::optional<std::int64_t> Integer(std::string_view name, std::int64_t fallback, std::int64_t low,
                                             std::int64_t high);
  // The option's text, fallback when not given; empty with an error line when it is given empty.
  static std::optional<std::string> Text(std::string_view name, std::string fallback);
  // Logs the error and ends the run as a bad input (exit status 2).
  static void Fail(const std::string& message);
  // value with that many decimals ("1.50").
  static std::string Fixed(double value, int decimals = 2);
};
