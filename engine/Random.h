#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A uniform generator of its own (xorshift128, as Random's): a value, copied with its state.
class RandomStream {
 public:
  explicit RandomStream(std::uint32_t seed = 1) { Seed(seed); }
  void Seed(std::uint32_t seed);
  std::uint32_t NextUInt();
  // Uniform in [0, 1], both ends included.
  float value();
  // Uniform between a and b, both ends included; a > b is allowed.
  float Range(float a, float b);
  // Uniform integer in [a, b), the top excluded; a when b <= a.
  int Range(int a, int b);

 private:
  std::uint32_t s_[4] = {0, 0, 0, 1};
};

// The shared uniform random generator (xorshift128). Seeded from the clock until InitState
// is called; the same seed gives the same sequence. Main thread only.
class Random {
 public:
  // Replaces the raw 32-bit source (tests force chosen draws through it); nullptr restores
  // the generator.
  using RawSource = std::uint32_t (*)();

  static void InitState(int seed);
  // Seeds from the option --seed (or the environment variable TT_SEED), else from the clock, and
  // logs the seed so the run can be repeated. A seed that is not a 32-bit integer is logged as an
  // error and the clock is used. Returns the seed in force.
  static int SeedFromCommandLine();
  // Whether --seed (or TT_SEED), when given, is a 32-bit integer; false with a logged error
  // naming the value. The game refuses the command line then, so a run can always be repeated.
  static bool SeedOptionValid();

  // Uniform in [0, 1], both ends included.
  static float value();
  // Uniform between a and b, both ends included; a > b is allowed.
  static float Range(float a, float b);
  // Uniform integer in [a, b), the top excluded; a when b <= a.
  static int Range(int a, int b);

  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  static Quaternion rotation();

  // A uniformly chosen item; throws std::out_of_range for an empty list.
  template <class T>
  static const T& Pick(std::span<const T> items) {
    if (items.empty()) throw std::out_of_range("Random::Pick: empty list");
    return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
  }
  template <class T>
  static const T& Pick(const std::vector<T>& items) {
    return Pick(std::span<const T>(items));
  }

  // The next raw 32-bit draw.
  static std::uint32_t NextUInt();

  // The versus intro's stream: the draws its demo rally makes (through DrawFrom), seeded with the
  // game's stream from the same seed and drawn apart from it.
  static RandomStream& Intro();

  // While it lives, the shared draws (value, Range, Pick, the unit shapes, NextUInt) come from
  // `stream` and the game's own sequence stays where it is: a show that runs before a seeded match
  // draws from its own stream and leaves the match's draws alone. The innermost one wins; each
  // puts back the one it found when it ends. A raw source for testing still comes first.
  class DrawFrom {
   public:
    explicit DrawFrom(RandomStream& stream);
    ~DrawFrom();
    DrawFrom(const DrawFrom&) = delete;
    DrawFrom& operator=(const DrawFrom&) = delete;

   private:
    RandomStream* previous_;
  };

  // The stream of choices that only change what is heard (which clip, how loud, whether the crowd
  // cheers): seeded with the game's stream from the same seed, drawn apart from it, so what the
  // sounds do never moves a seeded match.
  static RandomStream& Sounds();
  static void SetRawSourceForTesting(RawSource source);
};

}  // namespace engine
