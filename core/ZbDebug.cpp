#include "core/ZbDebug.h"

#include <charconv>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

bool ZbDebug::enabled() { return ConfigBase::instance().debug; }

void ZbDebug::Log(std::string_view text) {
  if (enabled()) engine::Log::Info(text);
}

void ZbDebug::DebugLog(std::string_view text) { Log(text); }

void ZbDebug::DebugLog(int value) {
  if (enabled()) engine::Log::Info(std::to_string(value));
}

void ZbDebug::DebugLog(float value) {
  if (!enabled()) return;
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  engine::Log::Info(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

void ZbDebug::DebugLog(engine::Vector3 value) {
  if (enabled()) engine::Log::Info(value.ToString());
}

void ZbDebug::DebugLogError(std::string_view text) {
  if (enabled()) engine::Log::Error(text);
}

ZbDebug::TimeDebug ZbDebug::StartTime(std::string name) {
  return TimeDebug{engine::WallClock::UtcNowTicks(), std::move(name)};
}

void ZbDebug::EndTime(int64_t ticks, std::string_view name) {
  int64_t elapsed = (engine::WallClock::UtcNowTicks() - ticks) / 1000;
  engine::Log::Info("Duration " + std::string(name) + " = " + std::to_string(elapsed));
}

void ZbDebug::TimeDebug::Report() const { EndTime(ticks, name); }
