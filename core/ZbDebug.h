#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

// Debug logging behind the configuration's debug switch, and timing lines that are always written.
class ZbDebug {
 public:
  // A start instant (UTC ticks of 100 ns) and a name.
  struct TimeDebug {
    int64_t ticks = 0;
    std::string name;
    // EndTime with this record's instant and name.
    void Report() const;
  };

  // Each of these writes only when the configuration's debug switch is set.
  static void Log(std::string_view text);
  static void DebugLog(std::string_view text);
  static void DebugLog(int value);
  static void DebugLog(float value);
  static void DebugLog(engine::Vector3 value);
  static void DebugLogError(std::string_view text);
  // Pauses in the development editor; nothing here.
  static void DebugBreak() {}

  // The configuration's debug switch: test it before building a costly line.
  static bool enabled();

  static TimeDebug StartTime(std::string name);
  // Always writes "Duration <name> = <elapsed in units of 0.1 ms>".
  static void EndTime(int64_t ticks, std::string_view name);
};
