/*
 * Produces the random numbers of the game: raw 32-bit draws from an xorshift generator, mapped to
 * floats, integers, points and rotations. Shared draws go through Random::NextUInt, which picks
 * the test source first, then a stream put in place by DrawFrom, then the shared state. Sounds and
 * the intro have streams of their own, so their draws do not disturb the game's sequence. A seed
 * repeats a run only if the draws come in the same order.
 */
#include "engine/Random.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/CommandLine.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct State {
  std::uint32_t s[4] = {0, 0, 0, 0};
  bool seeded = false;
  Random::RawSource source = nullptr;
  RandomStream sounds;
  RandomStream intro;
  RandomStream* drawFrom = nullptr;  // where the shared draws go instead, while a DrawFrom lives
};

// Sets the sounds' stream apart from the game's one of the same seed.
constexpr std::uint32_t kSoundsSalt = 0x9E3779B9u;
// And the intro's.
constexpr std::uint32_t kIntroSalt = 0x85EBCA6Bu;

// Built on first use, so it is ready even for a draw made during static initialization.
State& state() {
  static State st;
  return st;
}

using Words = std::uint32_t[4];

// Each word follows from the one before, modulo 2^32. Seed 0 gives 0, 1, 1812433254 and one more
// word.
void SeedWords(Words& s, std::uint32_t seed) {
  s[0] = seed;
  s[1] = s[0] * 1812433253u + 1u;
  s[2] = s[1] * 1812433253u + 1u;
  s[3] = s[2] * 1812433253u + 1u;
  if ((s[0] | s[1] | s[2] | s[3]) == 0) s[3] = 1;  // xorshift needs a non-zero state
}

// The words move down one place and the new draw enters at the end, so the state is always the
// last four draws once four were made.
std::uint32_t Xorshift128(Words& s) {
  std::uint32_t t = s[0];
  t ^= t << 11;
  t ^= t >> 8;
  s[0] = s[1];
  s[1] = s[2];
  s[2] = s[3];
  s[3] = s[3] ^ (s[3] >> 19) ^ t;
  return s[3];
}

void Seed(State& st, std::uint32_t seed) {
  SeedWords(st.s, seed);
  st.seeded = true;
}

// 16777215, the largest 24-bit number, which a float holds exactly.
constexpr std::uint32_t kUnitSteps = (1u << 24) - 1u;

}  // namespace

// A negative seed keeps its bits: -1 becomes 4294967295. Reseeding leaves a test source or an
// active DrawFrom in place.
void Random::InitState(int seed) {
  Seed(state(), static_cast<std::uint32_t>(seed));
  state().sounds.Seed(static_cast<std::uint32_t>(seed) ^ kSoundsSalt);
  state().intro.Seed(static_cast<std::uint32_t>(seed) ^ kIntroSalt);
}

RandomStream& Random::Sounds() { return state().sounds; }
RandomStream& Random::Intro() { return state().intro; }

// Keeps the previous target, so scopes can nest if they end in reverse order. The stream must
// outlive the scope.
Random::DrawFrom::DrawFrom(RandomStream& stream) : previous_(std::exchange(state().drawFrom, &stream)) {}
Random::DrawFrom::~DrawFrom() { state().drawFrom = previous_; }

// The same mappings as Random's, over the stream's own state.
namespace {

float UnitOf(std::uint32_t draw) { return static_cast<float>(draw >> 8) / static_cast<float>(kUnitSteps); }

float Between(float a, float b, float t) {
  // The weighted sum never forms b - a, which could overflow. The clamp removes rounding past an
  // end, and a may be above b.
  float r = a * (1.0f - t) + b * t;
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  return r < lo ? lo : (r > hi ? hi : r);
}

// Scales the draw to the span, so b itself is never returned: for 0 to 10, a draw of 2^31 gives 10
// * 2^31 >> 32 = 5. The 64-bit types hold even the span of the full int range.
int IntBetween(int a, int b, std::uint32_t draw) {
  if (b <= a) return a;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  const std::uint64_t offset = (static_cast<std::uint64_t>(draw) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(offset));
}

}  // namespace

void RandomStream::Seed(std::uint32_t seed) { SeedWords(s_, seed); }

std::uint32_t RandomStream::NextUInt() { return Xorshift128(s_); }

float RandomStream::value() { return UnitOf(NextUInt()); }

float RandomStream::Range(float a, float b) { return Between(a, b, value()); }

// An empty or reversed range returns a without using up a draw.
int RandomStream::Range(int a, int b) { return b <= a ? a : IntBetween(a, b, NextUInt()); }

namespace {

// The seed a text names: a whole number from INT32_MIN to UINT32_MAX, taken modulo 2^32.
std::optional<int> ParseSeed(const std::string& text) {
  // Wider than 32 bits, so that 4294967295 can be read; it becomes the int -1.
  long long value = 0;
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, value);
  if (res.ec == std::errc() && res.ptr == end && value >= INT32_MIN && value <= static_cast<long long>(UINT32_MAX)) {
    return static_cast<int>(static_cast<std::uint32_t>(value));
  }
  return std::nullopt;
}

}  // namespace

// Only checks and seeds nothing; an absent option is valid.
bool Random::SeedOptionValid() {
  const auto text = CommandLine::Option("seed", "TT_SEED");
  if (!text || ParseSeed(*text)) return true;
  Log::Error("Invalid --seed value '" + *text + "': a 32-bit integer (from -2147483648 to 4294967295)");
  return false;
}

int Random::SeedFromCommandLine() {
  auto clockSeed = [] {
    // Folds the upper half of the clock's count into the lower, so both affect the seed.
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
  // The seed is logged in its int form, which ParseSeed maps back to the same number.
  Log::Info("Random seed " + std::to_string(seed) + " (repeat the run with --seed=" + std::to_string(seed) + ")");
  return seed;
}

std::uint32_t Random::NextUInt() {
  State& st = state();
  if (st.source != nullptr) return st.source();
  if (st.drawFrom != nullptr) return st.drawFrom->NextUInt();
  // Reached when nothing has seeded the shared state yet; such a run is seeded from the clock and
  // its seed is not logged.
  if (!st.seeded) {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    Seed(st, static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
  }
  return Xorshift128(st.s);
}

// Null goes back to the generator.
void Random::SetRawSourceForTesting(RawSource source) { state().source = source; }

// The top 24 bits over 2^24 - 1: both 0 and 1 are exact and reachable.
float Random::value() { return UnitOf(NextUInt()); }

// Exact at both ends and free of overflow for wide ranges.
float Random::Range(float a, float b) { return Between(a, b, value()); }

int Random::Range(int a, int b) { return b <= a ? a : IntBetween(a, b, NextUInt()); }

// Draws points in the cube until one falls in the ball, so the number of draws varies. A test
// source must at some point yield an accepted point, or the loop does not end.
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
    // The lower bound keeps the division away from a length near zero, where the direction would
    // be lost.
    if (sqr <= 1.0f && sqr > 1e-6f) return p / std::sqrt(sqr);
  }
}

Quaternion Random::rotation() {
  // Uniform over rotations (Shoemake).
  float u1 = value();
  float u2 = value() * 2.0f * Mathf::PI;
  float u3 = value() * 2.0f * Mathf::PI;
  // The squares of a and b add up to 1, which makes the quaternion unit length up to rounding.
  float a = std::sqrt(1.0f - u1);
  float b = std::sqrt(u1);
  return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

}  // namespace engine
