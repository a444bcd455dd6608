/*
 * Checks that seeded draws repeat, that both ends of each range behave, and that the side streams
 * leave the game's own sequence alone. The generator and the seed option are shared by the whole
 * process, so the two fixtures undo in TearDown what their tests set. The seed and stream tests
 * work by replay: seed, record some draws, seed again with the same number and compare. Floats are
 * compared with == there, since equal raw draws go through equal arithmetic.
 */
#include "engine/Random.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Log.h"

namespace {

// The result depends on where the shared sequence stands, so callers seed just before when they
// mean to compare two runs.
std::vector<float> Draws(int n) {
  std::vector<float> v;
  for (int i = 0; i < n; ++i) v.push_back(engine::Random::value());
  return v;
}

class SeedTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::CommandLine::Set("seed", std::nullopt); }
};

TEST_F(SeedTest, TheSeedOptionRepeatsARun) {
  struct Case {
    const char* text;
    int seed;
  };
  // 4294967295 is 2^32 - 1, too large for a signed int; it is taken by its 32 bits, which read as
  // -1.
  const Case cases[] = {{"12345", 12345}, {"-7", -7}, {"0", 0}, {"4294967295", -1}};
  for (const auto& c : cases) {
    engine::CommandLine::Set("seed", std::string(c.text));
    // Made before the call under test, so that the line it logs is caught.
    engine::LogCapture log;
    EXPECT_EQ(engine::Random::SeedFromCommandLine(), c.seed) << c.text;
    EXPECT_TRUE(log.Contains("--seed=" + std::to_string(c.seed))) << c.text;
    auto first = Draws(5);
    engine::Random::InitState(c.seed);
    EXPECT_EQ(Draws(5), first) << c.text;
  }
}

TEST_F(SeedTest, ABadSeedIsReportedAndTheLoggedClockSeedRepeats) {
  for (const char* text : {"abc", "12x", "99999999999", ""}) {
    engine::CommandLine::Set("seed", std::string(text));
    engine::LogCapture log;
    // A clock seed can't be known beforehand, so the test takes the returned one and checks that
    // the log names it and that it replays the same draws.
    int seed = engine::Random::SeedFromCommandLine();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << text;
    EXPECT_TRUE(log.Contains("--seed=" + std::to_string(seed))) << text;
    auto first = Draws(3);
    engine::Random::InitState(seed);
    EXPECT_EQ(Draws(3), first) << text;
  }
}

// The accepted values run from the lowest signed to the highest unsigned 32-bit integer,
// -2147483648 to 4294967295, and one step past either end is refused. Having no option at all is
// valid.
TEST_F(SeedTest, TheCommandLineCheckRefusesWhatIsNotA32BitInteger) {
  const struct {
    std::optional<std::string> text;
    bool valid;
  } cases[] = {
      {std::nullopt, true},   {"7", true},    {"-2147483648", true}, {"4294967295", true}, {"4294967296", false},
      {"-2147483649", false}, {"abc", false}, {"12x", false},        {"", false},          {"1.5", false}};
  for (const auto& c : cases) {
    engine::CommandLine::Set("seed", c.text);
    engine::LogCapture log;
    EXPECT_EQ(engine::Random::SeedOptionValid(), c.valid) << c.text.value_or("(none)");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.valid ? 0u : 1u) << c.text.value_or("(none)");
    if (!c.valid) {
      // The one case without text is valid, so c.text holds a string here.
      EXPECT_TRUE(log.Contains("Invalid --seed value '" + *c.text + "'"));
    }
  }
}

// Forces every raw draw to one value.
class FixedRaw : public ::testing::Test {
 protected:
  static void Use(std::uint32_t raw) {
    raw_ = raw;
    // RawSource is a plain function pointer, so the lambda can't capture raw; it reads the static
    // raw_ instead.
    engine::Random::SetRawSourceForTesting([] { return raw_; });
  }
  void TearDown() override { engine::Random::SetRawSourceForTesting(nullptr); }
  static inline std::uint32_t raw_ = 0;
};

TEST_F(FixedRaw, BothEndsAreReachedExactly) {
  struct Case {
    std::uint32_t raw;
    float unit;
    float range;     // Range(-2, 6)
    float reversed;  // Range(3, -1)
    int index;       // Range(0, 5)
  };
  // The middle row shows the scaling: 0x80000000 shifted right by 8 is 8388608, and over 2^24 - 1
  // that is just above one half. The index fits a share of 2^32: half of 5 is 2.5, cut to 2, where
  // a remainder would give 3.
  const Case cases[] = {
      {0u, 0.0f, -2.0f, 3.0f, 0},
      {0xFFFFFFFFu, 1.0f, 6.0f, -1.0f, 4},
      {0x80000000u, 8388608.0f / 16777215.0f, -2.0f + 8.0f * (8388608.0f / 16777215.0f), 1.0f, 2},
  };
  for (const auto& c : cases) {
    Use(c.raw);
    EXPECT_EQ(engine::Random::value(), c.unit) << c.raw;
    EXPECT_FLOAT_EQ(engine::Random::Range(-2.0f, 6.0f), c.range) << c.raw;
    // In the middle row, slightly over half the way from 3 to -1 ends near 0.9999999, hence the
    // tolerance.
    EXPECT_NEAR(engine::Random::Range(3.0f, -1.0f), c.reversed, 1e-6f) << c.raw;
    EXPECT_EQ(engine::Random::Range(0, 5), c.index) << c.raw;
    EXPECT_EQ(engine::Random::Range(7, 7), 7) << c.raw;
    EXPECT_EQ(engine::Random::Range(7, 2), 7) << c.raw;
  }
  Use(0xFFFFFFFFu);
  EXPECT_EQ(engine::Random::Range(-3, -1), -2);  // the top stays excluded below zero too
  // The width, 4294967295, doesn't fit a signed int. The highest raw draw picks offset 4294967294,
  // and INT32_MIN plus that is INT32_MAX - 1.
  EXPECT_EQ(engine::Random::Range(INT32_MIN, INT32_MAX), INT32_MAX - 1);
}

TEST(RandomTest, IntegersAreSpreadEvenlyBelowTheTop) {
  engine::Random::InitState(2024);
  int counts[4] = {0, 0, 0, 0};
  const int n = 40000;
  for (int i = 0; i < n; ++i) {
    int v = engine::Random::Range(0, 4);
    // ASSERT rather than EXPECT: the test must stop before a bad v indexes outside counts.
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    ++counts[v];
  }
  // Each count should be near 10000, give or take 1000. The fixed seed makes the counts the same
  // on every run.
  for (int c : counts) EXPECT_NEAR(c, n / 4, n / 40);
}

}  // namespace

namespace {

// The sounds' stream repeats with the seed and never moves the game's draws.
TEST(RandomTest, TheSoundsStreamRepeatsWithTheSeedAndLeavesTheGamesDrawsAlone) {
  engine::Random::InitState(77);
  const std::vector<float> game = Draws(8);

  engine::Random::InitState(77);
  std::vector<int> sounds;
  std::vector<float> interleaved;
  for (int i = 0; i < 8; ++i) {
    sounds.push_back(engine::Random::Sounds().Range(0, 1000));
    interleaved.push_back(engine::Random::value());
    engine::Random::Sounds().Range(0.3f, 2.0f);
  }
  EXPECT_EQ(interleaved, game);

  engine::Random::InitState(77);
  std::vector<int> again;
  for (int i = 0; i < 8; ++i) {
    again.push_back(engine::Random::Sounds().Range(0, 1000));
    // Takes the place of the float Range in the first pass; both must move the stream equally far,
    // or the next integers would differ.
    engine::Random::Sounds().value();
  }
  EXPECT_EQ(again, sounds);

  // A sequence of its own, and a value: a copy draws without moving the stream it came from.
  engine::Random::InitState(77);
  engine::RandomStream copy = engine::Random::Sounds();
  const std::uint32_t first = copy.NextUInt();
  // Both are first draws after the same InitState, so a difference shows that the two streams
  // start from different states.
  EXPECT_NE(first, engine::Random::NextUInt());
  EXPECT_EQ(engine::Random::Sounds().NextUInt(), first);
}

// While a DrawFrom lives the shared draws come from its stream (the innermost one's), and the
// game's sequence goes on afterwards as if they had not been drawn.
TEST(RandomTest, DrawsRoutedToAnotherStreamLeaveTheGamesSequenceWhereItWas) {
  engine::Random::InitState(5);
  const std::vector<float> game = Draws(6);

  engine::Random::InitState(5);
  // Copied before any draw, so it can foretell what the real stream gives without moving it.
  engine::RandomStream expectIntro = engine::Random::Intro();
  engine::RandomStream other(99);
  engine::RandomStream expectOther = other;
  std::vector<float> drawn = Draws(2);
  {
    // The guard needs a name: an unnamed temporary would end at the semicolon and route nothing.
    const engine::Random::DrawFrom intro(engine::Random::Intro());
    EXPECT_EQ(engine::Random::value(), expectIntro.value());
    EXPECT_EQ(engine::Random::Range(0, 1000), expectIntro.Range(0, 1000));
    {
      const engine::Random::DrawFrom inner(other);
      EXPECT_EQ(engine::Random::NextUInt(), expectOther.NextUInt());
      (void)engine::Random::insideUnitSphere();
    }
    // The outer stream goes on from its third draw, unmoved by what the inner one gave.
    EXPECT_EQ(engine::Random::Range(-1.0f, 1.0f), expectIntro.Range(-1.0f, 1.0f));
  }
  const std::vector<float> rest = Draws(4);
  // Two draws from before the detour and four from after it must make up the six recorded without
  // one.
  drawn.insert(drawn.end(), rest.begin(), rest.end());
  EXPECT_EQ(drawn, game);

  // The intro's stream repeats with the seed and is apart from the game's and the sounds'.
  engine::Random::InitState(5);
  engine::RandomStream intro = engine::Random::Intro();
  engine::RandomStream sounds = engine::Random::Sounds();
  const std::uint32_t introFirst = intro.NextUInt();
  EXPECT_EQ(engine::Random::Intro().NextUInt(), introFirst);
  EXPECT_NE(introFirst, sounds.NextUInt());
  EXPECT_NE(introFirst, engine::Random::NextUInt());
}

}  // namespace
