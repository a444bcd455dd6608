/*
 * Pins how stored energy, its clock and the maximum together give the value a player reads, and
 * how amounts in the config are priced and checked. The fixture swaps in a clock it can set, a
 * default config and a file store that counts writes; a test then stores a value with an instant,
 * moves the clock and reads back. Energy is saved as a value plus the local instant from which
 * regeneration counts, so many tests check both fields of the model. The expected numbers rest on
 * the config's defaults: a maximum of 50 and 30 s a point.
 */
#include "progression/economy/EnergyManager.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/testing/CountingFileStore.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"

namespace {

using namespace std::chrono_literals;
using TimeSpan = EnergyControlConfig::TimeSpan;

constexpr int64_t kSecond = engine::WallClock::kTicksPerSecond;
// 2026-03-10 12:00:00 UTC, local time two hours ahead.
constexpr int64_t kNoon = engine::WallClock::kUnixEpochTicks + 1'773'144'000 * kSecond;
constexpr int64_t kLocalOffset = 2 * 3600 * kSecond;

// Each test gets a new fixture object from gtest, and with it a new store, so write counts do not
// carry over from one test to the next.
class EnergyManagerTest : public SavedPlayerTest {
 protected:
  // The base class sets up first; the counting store, the default config and the fixed clock then
  // go on top of it, before a test body touches the energy.
  void SetUp() override {
    SavedPlayerTest::SetUp();
    engine::Services::Put<ZbFileIO>(store);
    EnergyControlConfig::SetInstance(std::make_shared<EnergyControlConfig>());
    At(0);
  }
  // The clock override is static and outlives the fixture, so it has to be taken back here or
  // later tests in the same process would run at the fixed time.
  void TearDown() override {
    engine::WallClock::UseSystemClock();
    SavedPlayerTest::TearDown();
  }
  // The clock at local noon plus the seconds.
  static void At(int64_t seconds) { engine::WallClock::SetUtcTicks(kNoon + seconds * kSecond, kLocalOffset); }
  // The instant as the player model keeps it, in local ticks. LocalAt(30) is kNoon plus 7200 s of
  // offset plus 30 s, while At(30) passes the UTC time and the offset separately.
  static int64_t LocalAt(int64_t seconds) { return kNoon + kLocalOffset + seconds * kSecond; }
  EnergyManager& energy() { return *EnergyManager::instance(); }
  PlayerModel& model() { return ZbPlayerSettings::instance().Model(); }
  // Stores the energy with its clock at local noon plus the seconds.
  void Store(float value, int64_t clockSeconds) {
    ZbPlayerSettings::instance().SetEnergy(value, LocalAt(clockSeconds));
  }
  int playerWrites() const { return store->WritesOf(ZbPlayerSettings::PlayerFilename); }

  std::shared_ptr<CountingFileStore> store = std::make_shared<CountingFileStore>();
};

// The comparison includes the exact amount: a bar of 50 affords 50 but not 50.5.
TEST_F(EnergyManagerTest, ANewSaveReadsAsAFullBar) {
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), 50.0f);
  EXPECT_TRUE(energy().HasEnoughEnergy(50.0f));
  EXPECT_FALSE(energy().HasEnoughEnergy(50.5f));
}

TEST_F(EnergyManagerTest, TenStoredComesBackAPointEveryThirtySecondsUpToTheMaximumAndReadsWriteNothing) {
  Store(10.0f, 0);
  // Counted after Store, so that a write made by the setup itself is not blamed on the reads.
  const int writesBefore = playerWrites();
  const struct {
    int64_t seconds;
    // Nothing is added before a first whole point is due, so 29 s still reads 10. From then on
    // fractions show: 45 s is 1.5 points, hence 11.5. At 20 minutes 40 points are due, which fills
    // the bar exactly, and at 3 hours the 360 due are cut at 50.
    float value;
  } cases[] = {{0, 10.0f}, {29, 10.0f}, {30, 11.0f}, {45, 11.5f}, {20 * 60, 50.0f}, {3 * 3600, 50.0f}};
  for (const auto& c : cases) {
    At(c.seconds);
    EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), c.value) << c.seconds << " s";
    EXPECT_FLOAT_EQ(energy().GetCurrentEnergyPercent(), c.value / 50.0f) << c.seconds << " s";
  }
  EXPECT_EQ(playerWrites(), writesBefore) << "reading the energy writes nothing";
}

TEST_F(EnergyManagerTest, AClockSetBackRegeneratesNothingUntilItPassesTheStoredInstantAgain) {
  Store(10.0f, 0);
  // The stored instant is now an hour in the future. The negative elapsed time must neither take
  // energy away nor move the clock, so the spend leaves 6 with the old instant, and 30 s past that
  // instant the value is 7.
  At(-3600);
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), 10.0f);
  energy().SpendEnergy(4.0f);
  EXPECT_FLOAT_EQ(model().energy, 6.0f);
  EXPECT_EQ(model().lastTimeTookEnergy, LocalAt(0)) << "a bar below the maximum keeps its clock";
  At(30);
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), 7.0f);
}

TEST_F(EnergyManagerTest, SpendingFromAFullBarRestartsTheClockAndFromAPartialOneKeepsItsProgress) {
  // A full bar has no progress to keep, so the clock starts at the spend and the first point comes
  // a full 30 s later.
  energy().SpendEnergy(5.0f);  // a new save: full
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), 45.0f);
  At(29);
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), 45.0f);
  At(30);
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), 46.0f);

  // 45 s after the clock: one whole point is committed and 15 s stay toward the next one.
  Store(10.0f, 0);
  At(45);
  // The value read here is 11.5, but the commit stores 10 + 1 - 2 = 9 and moves the clock by 30 s,
  // not 45. The half point lives on as elapsed time, so it is neither lost nor counted twice.
  energy().SpendEnergy(2.0f);
  EXPECT_FLOAT_EQ(model().energy, 9.0f);
  EXPECT_EQ(model().lastTimeTookEnergy, LocalAt(30));
  // This is 29 s after the moved clock, one second short of the next point.
  At(59);
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), 9.0f);
  At(60);
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), 10.0f) << "the 15 s kept count toward the next point";
}

TEST_F(EnergyManagerTest, ACommitNeverRaisesTheValueAndFillsAFractionalRestExactly) {
  Store(49.5f, 0);
  // Three points are due but only half a point fits, so the bar must land on 50 and not on 52.5 or
  // 49.5.
  At(100);
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), 50.0f);
  energy().RefreshEnergy();
  EXPECT_FLOAT_EQ(model().energy, 50.0f);
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), 50.0f);
  energy().SpendEnergy(5.0f);
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), 45.0f) << "a spend takes exactly its cost off the value read";
}

TEST_F(EnergyManagerTest, AnOverspendLeavesANegativeStoreAndGainsAreUncapped) {
  Store(3.0f, 0);
  // Affordability is for the caller to ask through HasEnoughEnergy; SpendEnergy itself does not
  // check it.
  energy().SpendEnergy(5.0f);
  EXPECT_FLOAT_EQ(model().energy, -2.0f) << "subtracted without a floor";
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), -2.0f);

  Store(45.0f, 0);
  energy().GainEnergy(20.0f);
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), 65.0f);
  // The percentage is not capped either: 65 / 50 gives 1.3, so a bar drawn from it has to cope
  // with values above 1.
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyPercent(), 1.3f);
  At(3600);
  EXPECT_FLOAT_EQ(energy().GetCurrentEnergyValue(), 65.0f) << "no regeneration above the maximum";
}

TEST_F(EnergyManagerTest, AmountsThatAreNotNumbersOrNegativeAreRefusedAndChangeNothing) {
  Store(20.0f, 0);
  const int writesBefore = playerWrites();
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN compares false with everything, so a plain test for a negative amount would let it through
  // and spoil the stored value for good.
  for (float amount : {-1.0f, nan, inf, -inf}) {
    energy().GainEnergy(amount);
    energy().SpendEnergy(amount);
  }
  energy().SetEnergy(nan);
  energy().SetEnergy(inf);
  EXPECT_FLOAT_EQ(model().energy, 20.0f);
  EXPECT_EQ(playerWrites(), writesBefore);
}

TEST_F(EnergyManagerTest, SetEnergyReplacesTheValueAndKeepsTheClock) {
  Store(10.0f, 0);
  At(10);
  energy().SetEnergy(50.0f);
  EXPECT_FLOAT_EQ(model().energy, 50.0f);
  EXPECT_EQ(model().lastTimeTookEnergy, LocalAt(0));
}

// The price is 70 coins an hour with ties going to the even number and a floor of one coin: 3 min
// is 3.5 and gives 4, 9 min is 10.5 and gives 10, while zero and negative times still cost 1.
TEST(EnergyControlConfigTest, WaitingTimeIsPricedAtSeventyCoinsAnHourRoundedToEven) {
  const struct {
    TimeSpan time;
    int32_t coins;
  } cases[] = {{30min, 35}, {1min, 1}, {0s, 1}, {3min, 4}, {9min, 10}, {1h, 70}, {-1h, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(EnergyControlConfig::CoinsForTime(c.time), c.coins) << c.time.count();
  }
  const EnergyControlConfig config;
  EXPECT_EQ(config.EnergyRefillPrice(), 20);
  // The fraction of a point is dropped before the time is worked out: 2.9 counts as 2 points of 30
  // s. The opposite conversion below keeps fractions.
  EXPECT_EQ(config.TimeToGainEnergy(2.9f), TimeSpan(60s));
  EXPECT_FLOAT_EQ(config.GetEnergyForTimespan(45s), 1.5f);
}

TEST(EnergyControlConfigTest, AZeroOrNegativeMaximumOrPointTimeIsRefusedByTheReader) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"secondsToRefreshPoint": 0})", "secondsToRefreshPoint: must be a whole number above 0"},
      {R"({"secondsToRefreshPoint": -30})", "secondsToRefreshPoint: must be a whole number above 0"},
      {R"({"maxEnergy": 0})", "maxEnergy: must be a number above 0"},
      {R"({"maxEnergy": -5})", "maxEnergy: must be a number above 0"},
      {R"({"maxEnergy": 40, "secondsToRefreshPoint": 20})", "accepted"},
  };
  for (const auto& c : cases) {
    EnergyControlConfig config;
    // Stays as it is when the reader throws nothing, so accepted and refused texts share one
    // comparison.
    std::string error = "accepted";
    try {
      from_json(nlohmann::json::parse(c.text), config);
    } catch (const engine::json::SchemaError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
