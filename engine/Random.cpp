#include "engine/Random.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/CommandLine.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct State {
  std::uint32_t s[4] = {0, 0, 0, 0};
  bool seeded = false;
  Random::RawSource source = nullptr;
};

State& state() {
  static State st;
  return st;
}

void Seed(State& st, std::uint32_t seed) {
  st.s[0] = seed;
  st.s[1] = st.s[0] * 1812433253u + 1u;
  st.s[2] = st.s[1] * 1812433253u + 1u;
  st.s[3] = st.s[2] * 1812433253u + 1u;
  if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[3] = 1;  // xorshift needs a non-zero state
  st.seeded = true;
}

std::uint32_t Xorshift128(State& st) {
  std::uint32_t t = st.s[0];
  t ^= t << 11;
  t ^= t >> 8;
  st.s[0] = st.s[1];
  st.s[1] = st.s[2];
  st.s[2] = st.s[3];
  st.s[3] = st.s[3] ^ (st.s[3] >> 19) ^ t;
  return st.s[3];
}

constexpr std::uint32_t kUnitSteps = (1u << 24) - 1u;

}  // namespace

void Random::InitState(int seed) { Seed(state(), static_cast<std::uint32_t>(seed)); }

namespace {

// The seed a text names: a whole number from INT32_MIN to UINT32_MAX, taken modulo 2^32.
std::optional<int> ParseSeed(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, value);
  if (res.ec == std::errc() && res.ptr == end && value >= INT32_MIN && value <= static_cast<long long>(UINT32_MAX)) {
    return static_cast<int>(static_cast<std::uint32_t>(value));
  }
  return std::nullopt;
}

}  // namespace

bool Random::SeedOptionValid() {
  const auto text = CommandLine::Option("seed", "TT_SEED");
  if (!text || ParseSeed(*text)) return true;
  Log::Error("Invalid --seed value '" + *text + "': a 32-bit integer (from -2147483648 to 4294967295)");
  return false;
}

int Random::SeedFromCommandLine() {
  auto clockSeed = [] {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<int>(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
  };
  int seed = 0;
  if (auto text = CommandLine::Option("seed", "TT_SEED")) {
    if (const std::optional<int> parsed = ParseSeed(*text)) {
      seed = *parsed;
    } else {
      Log::Error("Random seed \"" + *text + "\" is not a 32-bit integer; seeding from the clock");
      seed = clockSeed();
    }
  } else {
    seed = clockSeed();
  }
  InitState(seed);
  Log::Info("Random seed " + std::to_string(seed) + " (repeat the run with --seed=" + std::to_string(seed) + ")");
  return seed;
}

std::uint32_t Random::NextUInt() {
  State& st = state();
  if (st.source != nullptr) return st.source();
  if (!st.seeded) {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    Seed(st, static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
  }
  return Xorshift128(st);
}

void Random::SetRawSourceForTesting(RawSource source) { state().source = source; }

float Random::value() {
  // The top 24 bits over 2^24 - 1: both 0 and 1 are exact and reachable.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>(kUnitSteps);
}

float Random::Range(float a, float b) {
  float t = value();
  // Exact at both ends and free of overflow for wide ranges.
  float r = a * (1.0f - t) + b * t;
  float lo = a < b ? a : b;
  float hi = a < b ? b : a;
  if (r < lo) r = lo;
  if (r > hi) r = hi;
  return r;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(offset));
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    float sqr = p.sqrMagnitude();
    if (sqr <= 1.0f && sqr > 1e-6f) return p / std::sqrt(sqr);
  }
}

Quaternion Random::rotation() {
  // Uniform over rotations (Shoemake).
  float u1 = value();
  float u2 = value() * 2.0f * Mathf::PI;
  float u3 = value() * 2.0f * Mathf::PI;
  float a = std::sqrt(1.0f - u1);
  float b = std::sqrt(u1);
  return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

}  // namespace engine
