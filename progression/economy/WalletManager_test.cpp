/*
 * Exercises the wallet against a real player record, with the configs replaced and the clock
 * frozen for the time-dependent cases. The fixture counts calls of the save callback, so the tests
 * pin down how often a change saves as well as what it does to the balances. Most tests run a
 * table of cases, resetting the record in place and naming the case through SCOPED_TRACE. Free
 * coins are driven by UTC times and the daily prize by local times, seven hours apart, so a mix-up
 * of the two clocks would shift the expected results.
 */
#include "progression/economy/WalletManager.h"

#include <chrono>
#include <functional>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "progression/economy/DailyPrizesConfig.h"
#include "progression/economy/SingleCurrencyPrice.h"
#include "save/records/PlayerModel.h"

namespace {

using namespace std::chrono_literals;
using TimeSpan = WalletManager::TimeSpan;

// The stored times are plain tick counts, so the offsets are built in the same unit.
constexpr int64_t kHour = 3600 * engine::WallClock::kTicksPerSecond;
constexpr int64_t kMinute = 60 * engine::WallClock::kTicksPerSecond;
// Local time runs 7 hours behind UTC, so local and UTC dates differ for part of each day.
constexpr int64_t kLocalOffset = -7 * kHour;

// Ticks of a date and time of day (in whichever clock the caller means).
int64_t Ticks(int y, unsigned m, unsigned d, int hour, int minute = 0, int second = 0) {
  using namespace std::chrono;
  // The calendar types do the date arithmetic without any time zone, so the same call serves for
  // UTC and for local times.
  const sys_seconds at = sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute} + seconds{second};
  // The count since 1970 is shifted by kUnixEpochTicks to the zero point that the wall clock uses.
  return engine::WallClock::kUnixEpochTicks + duration_cast<TimeSpan>(at.time_since_epoch()).count();
}

// The clock frozen at a local time, with UTC kLocalOffset away from it.
engine::ScopedWallClock LocalClock(int64_t localTicks) {
  // Subtracting the negative offset gives the UTC time: 12:00 local freezes UTC at 19:00.
  return engine::ScopedWallClock(localTicks - kLocalOffset, kLocalOffset);
}

// Entry i of the coins is the prize for a streak of i, so {10, 20, 30} pays 10 on the first day.
std::shared_ptr<DailyPrizesConfig> PrizeTable(int32_t minTimeHours, std::vector<int32_t> coins) {
  auto config = std::make_shared<DailyPrizesConfig>();
  config->minTimeHours = minTimeHours;
  for (size_t i = 0; i < coins.size(); ++i) config->prizes.push_back({"day" + std::to_string(i), coins[i]});
  return config;
}

// Each test gets a new fixture, so the record starts empty and the save count at 0.
class WalletManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A default config for each test, so caps changed by one test do not reach the next. Several
    // expected values below, such as the cap of 100000 diamonds, are these defaults.
    ConfigBase::SetInstance(std::make_shared<ConfigBase>());
    DailyPrizesConfig::SetInstance(PrizeTable(0, {10, 20, 30, 40, 50, 60, 70}));
  }
  // Both instances are global and would otherwise outlive the test.
  void TearDown() override {
    DailyPrizesConfig::ResetInstance();
    ConfigBase::ResetInstance();
  }

  PlayerModel model;
  int saves = 0;
  // Declared last because members are initialised in order: the wallet takes the address of model,
  // and its callback increments saves.
  WalletManager wallet{model, [this] { ++saves; }};
};

TEST_F(WalletManagerTest, CreditsAreCappedAndDebitsStopAtZeroEachSaving) {
  // The start function prepares the record, the change is the one wallet call under test, and the
  // three numbers are the complete balances expected afterwards.
  struct Case {
    const char* name;
    std::function<void(PlayerModel&)> start;
    std::function<void(WalletManager&)> change;
    int32_t coins, dollars, diamonds;
  };
  // In the last case 5 minus the lowest int32_t wraps to -2147483643, which the floor then turns
  // into 0. The unknown currency value 9 credits nothing but debits the second currency, as the
  // two paths treat it differently.
  const std::vector<Case> cases = {
      {"coins up to the cap", [](PlayerModel& m) { m.coins = 99'999'995; },
       [](WalletManager& w) { w.AddCurrency(CurrencyType::coins, 10); }, 100'000'000, 0, 0},
      {"diamonds up to their cap", [](PlayerModel&) {},
       [](WalletManager& w) { w.AddCurrency(CurrencyType::diamonds, 200'000); }, 0, 0, 100'000},
      {"second currency", [](PlayerModel&) {}, [](WalletManager& w) { w.ReceiveCurrency(CurrencyType::zbdollars, 7); },
       0, 7, 0},
      {"second currency up to its cap", [](PlayerModel& m) { m.zarboDollars = 99'999'990; },
       [](WalletManager& w) { w.AddCurrency(CurrencyType::zbdollars, 200'000); }, 0, 100'000'000, 0},
      {"a balance above a lowered cap drops to it", [](PlayerModel& m) { m.diamonds = 150'000; },
       [](WalletManager& w) { w.AddCurrency(CurrencyType::diamonds, 1); }, 0, 0, 100'000},
      {"unknown currency credits nothing", [](PlayerModel&) {},
       [](WalletManager& w) { w.AddCurrency(static_cast<CurrencyType>(9), 5); }, 0, 0, 0},
      {"overdraft of coins ends at 0", [](PlayerModel& m) { m.coins = 20; },
       [](WalletManager& w) { w.BuyItemCoins(30); }, 0, 0, 0},
      {"diamond debit", [](PlayerModel& m) { m.diamonds = 20; },
       [](WalletManager& w) { w.BuyItem(5, CurrencyType::diamonds); }, 0, 0, 15},
      {"other currency values debit the second currency", [](PlayerModel& m) { m.zarboDollars = 20; },
       [](WalletManager& w) { w.BuyItem(5, static_cast<CurrencyType>(9)); }, 0, 15, 0},
      {"the lowest price does not overflow", [](PlayerModel& m) { m.coins = 5; },
       [](WalletManager& w) { w.BuyItem(std::numeric_limits<int32_t>::min(), CurrencyType::coins); }, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigning into the same object keeps its address, so the wallet's pointer still refers to
    // the record being checked.
    model = PlayerModel{};
    saves = 0;
    c.start(model);
    c.change(wallet);
    EXPECT_EQ(model.coins, c.coins);
    EXPECT_EQ(model.zarboDollars, c.dollars);
    EXPECT_EQ(model.diamonds, c.diamonds);
    // Holds for the unknown currency too: AddCurrency saves even when no balance changed.
    EXPECT_EQ(saves, 1);
  }
}

// Three different caps make a mix-up between currencies visible, which equal defaults for coins
// and the second currency would hide.
TEST_F(WalletManagerTest, EachCurrencyStopsAtItsOwnConfiguredCap) {
  auto config = std::make_shared<ConfigBase>();
  config->coinsCap = 100;
  config->zbDollarsCap = 200;
  config->tokensCap = 300;
  ConfigBase::SetInstance(config);
  // The pointer to member lets one loop body read whichever balance belongs to the case.
  const struct {
    CurrencyType type;
    int32_t cap;
    const int32_t PlayerModel::*balance;
  } cases[] = {
      {CurrencyType::coins, 100, &PlayerModel::coins},
      {CurrencyType::zbdollars, 200, &PlayerModel::zarboDollars},
      {CurrencyType::diamonds, 300, &PlayerModel::diamonds},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    model = PlayerModel{};
    EXPECT_TRUE(wallet.CurrencyHasMax(c.type));
    EXPECT_EQ(wallet.MaxCurrencyCount(c.type), c.cap);
    // More than any of the three caps, so the result must be the cap itself.
    wallet.AddCurrency(c.type, 1000);
    EXPECT_EQ(model.*c.balance, c.cap);
    EXPECT_EQ(wallet.CurrencyCount(c.type), c.cap);
    // With the own balance already known to equal the cap, the sum matches only if the other two
    // are still 0.
    EXPECT_EQ(model.coins + model.zarboDollars + model.diamonds, c.cap) << "only the own balance changes";
  }
}

// Checks the boundary, where a price equal to the balance is affordable, and that 100 of the
// second currency do not help to pay in diamonds.
TEST_F(WalletManagerTest, AffordabilityComparesWithTheOwnCurrency) {
  model.coins = 20;
  model.zarboDollars = 100;
  EXPECT_TRUE(wallet.CanBuyItemWithPrice(20, CurrencyType::coins));
  EXPECT_TRUE(wallet.CanBuyItemWithPrice(20));
  EXPECT_FALSE(wallet.CanBuyItemWithPrice(21));
  EXPECT_FALSE(wallet.CanBuyItemWithPrice(5, CurrencyType::diamonds));
  // An empty balance still covers a price of 0, since the comparison is greater or equal.
  EXPECT_TRUE(wallet.CanBuyItemWithPrice(0, CurrencyType::diamonds));
  EXPECT_EQ(wallet.MaxCurrencyCount(static_cast<CurrencyType>(5)), 0);
  EXPECT_EQ(wallet.CoinsForLike(), 50);
  EXPECT_EQ(wallet.FreeCoins(), 50);
  EXPECT_EQ(wallet.FreeCoinsCurrencyType(), CurrencyType::diamonds);
}

// After the switch, credits reach the new record and the old one stays as it was.
TEST_F(WalletManagerTest, AReloadMovesTheWalletToTheNewRecord) {
  PlayerModel next;
  wallet.ReloadModel(next);
  wallet.AddCurrency(CurrencyType::coins, 3);
  EXPECT_EQ(next.coins, 3);
  EXPECT_EQ(model.coins, 0);
}

// Covers the overloads that take a price object, which must use the currency inside it.
TEST_F(WalletManagerTest, PricesDebitAndTestTheirOwnCurrency) {
  model.diamonds = 10;
  model.coins = 100;
  EXPECT_TRUE(wallet.CanBuyItemWithPrice(SingleCurrencyPrice(10, CurrencyType::diamonds)));
  EXPECT_FALSE(wallet.CanBuyItemWithPrice(SingleCurrencyPrice(11, CurrencyType::diamonds)));
  EXPECT_FALSE(wallet.CanBuyItemWithPrice(SingleCurrencyPrice(1, CurrencyType::zbdollars)));
  wallet.BuyItem(SingleCurrencyPrice(4, CurrencyType::diamonds));
  EXPECT_EQ(model.diamonds, 6);
  EXPECT_EQ(model.coins, 100);
  // More than the 100 coins held, so the debit stops at 0.
  wallet.BuyItem(SingleCurrencyPrice(150, CurrencyType::coins));
  EXPECT_EQ(model.coins, 0);
  // One save for each purchase; the affordability questions save nothing.
  EXPECT_EQ(saves, 2);
}

// Collects once at 10:00 UTC, then asks from several frozen times, the gift being due again at
// 14:00.
TEST_F(WalletManagerTest, FreeCoinsComeBackFourHoursAfterCollectingOnTheUtcClock) {
  EXPECT_EQ(WalletManager::DurationForFreeCoins(), 240min);
  const int64_t collectedAt = Ticks(2026, 3, 10, 10);
  {
    // The inner block ends this frozen clock before the table below sets its own times.
    engine::ScopedWallClock clock(collectedAt, kLocalOffset);
    // A new save can collect at once.
    EXPECT_TRUE(wallet.isNextCoinsActive());
    EXPECT_EQ(wallet.TimeTillNextCoinsActive(), TimeSpan::zero());
    wallet.CollectFreeCoins();
  }
  EXPECT_EQ(model.diamonds, 50);
  EXPECT_EQ(model.timeWhenLastCollectedFreeCoins, collectedAt);
  EXPECT_EQ(model.timesCollectedFreeCoins, 1);
  // One save comes from the credit and one from storing the collection time and count.
  EXPECT_EQ(saves, 2);

  const struct {
    int64_t utcNow;
    bool active;
    TimeSpan wait;
  } cases[] = {
      {collectedAt, false, 240min},
      {Ticks(2026, 3, 10, 13, 59, 59), false, 1s},
      {Ticks(2026, 3, 10, 14), true, TimeSpan::zero()},
      {Ticks(2026, 3, 11, 9), true, TimeSpan::zero()},
      // A clock set back makes the wait longer.
      {Ticks(2026, 3, 10, 8), false, 6h},
  };
  // These queries change nothing in the record, so the cases can share one collection and run in
  // any order.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utcNow);
    engine::ScopedWallClock clock(c.utcNow, kLocalOffset);
    EXPECT_EQ(wallet.isNextCoinsActive(), c.active);
    EXPECT_EQ(wallet.TimeTillNextCoinsActive(), c.wait);
  }
}

// The gift is switched from the default diamonds to coins: 50 plus 70 would be 120, and the cap of
// 100 cuts it.
TEST_F(WalletManagerTest, FreeCoinsPayTheConfiguredGiftUpToTheCap) {
  auto config = std::make_shared<ConfigBase>();
  config->freeCoins = 70;
  config->freeCoinsCurrencyType = CurrencyType::coins;
  config->coinsCap = 100;
  ConfigBase::SetInstance(config);
  model.coins = 50;
  model.timesCollectedFreeCoins = 3;
  engine::ScopedWallClock clock(Ticks(2026, 3, 10, 10), kLocalOffset);
  wallet.CollectFreeCoins();
  EXPECT_EQ(model.coins, 100);
  EXPECT_EQ(model.diamonds, 0);
  // The count goes up by one even though part of the gift was lost to the cap.
  EXPECT_EQ(model.timesCollectedFreeCoins, 4);
}

TEST_F(WalletManagerTest, ADamagedCollectionTimeNeverOverflows) {
  engine::ScopedWallClock clock(Ticks(2026, 3, 10, 10), kLocalOffset);
  // Adding four hours to the largest value stays at the largest value, so the due time remains in
  // the future. Wrapping would make it negative and the gift collectable.
  model.timeWhenLastCollectedFreeCoins = std::numeric_limits<int64_t>::max();
  EXPECT_FALSE(wallet.isNextCoinsActive());
  EXPECT_GT(wallet.TimeTillNextCoinsActive(), TimeSpan::zero());
  // The opposite end: the smallest value minus the present stays at the smallest, which counts as
  // long overdue, so the next query resets the streak of 2.
  model.timeToNextDailyCoins = std::numeric_limits<int64_t>::min();
  model.DailyCoinsCount = 2;
  EXPECT_TRUE(wallet.isDailyCoinsActive());
  EXPECT_EQ(model.DailyCoinsCount, 0);
  EXPECT_LT(wallet.TimeSinceDailyCoinsActive(), TimeSpan::zero());
}

// The due time is the later of the next noon and now plus the wait. From 09:00 with 20 hours,
// 05:00 the next day beats today's noon; from 15:00 the wait ends at 11:00, so noon the next day
// wins.
TEST_F(WalletManagerTest, CollectingTheDailyPrizeSetsTheNextLocalNoonOrTheShortestWait) {
  const struct {
    const char* name;
    int32_t minTimeHours;
    int64_t localNow;
    int64_t nextDue;
  } cases[] = {
      // 09:00 local is 16:00 UTC the same day; 15:00 local is 22:00 UTC.
      {"morning, no wait", 0, Ticks(2026, 3, 10, 9), Ticks(2026, 3, 10, 12)},
      {"afternoon, no wait", 0, Ticks(2026, 3, 10, 15), Ticks(2026, 3, 11, 12)},
      {"morning, 20 hours", 20, Ticks(2026, 3, 10, 9), Ticks(2026, 3, 11, 5)},
      {"afternoon, 20 hours", 20, Ticks(2026, 3, 10, 15), Ticks(2026, 3, 11, 12)},
      // 20:00 local is 03:00 UTC on the next day.
      {"evening, 20 hours", 20, Ticks(2026, 3, 10, 20), Ticks(2026, 3, 11, 16)},
      {"just before midnight", 0, Ticks(2026, 12, 31, 23, 59), Ticks(2027, 1, 1, 12)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model = PlayerModel{};
    saves = 0;
    // Replaced for each case because the shortest wait is part of the prize config.
    DailyPrizesConfig::SetInstance(PrizeTable(c.minTimeHours, {10, 20, 30}));
    auto clock = LocalClock(c.localNow);
    // The new record is due at once, and this query saves nothing because its streak is 0. The
    // count of 2 below therefore comes from the collection alone.
    ASSERT_TRUE(wallet.isDailyCoinsActive());
    EXPECT_EQ(wallet.TimeTillDailyCoinsActive(), TimeSpan::zero());
    wallet.CollectDailyCoins();
    EXPECT_EQ(model.coins, 10);
    EXPECT_EQ(model.DailyCoinsCount, 1);
    EXPECT_EQ(model.timeToNextDailyCoins, c.nextDue);
    // The credit saves first, then the new streak and due time are saved together.
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(wallet.isDailyCoinsActive());
    EXPECT_EQ(wallet.TimeTillDailyCoinsActive(), TimeSpan(c.nextDue - c.localNow));
    // Not due: nothing is paid and nothing saved.
    wallet.CollectDailyCoins();
    EXPECT_EQ(model.coins, 10);
    EXPECT_EQ(model.DailyCoinsCount, 1);
    EXPECT_EQ(saves, 2);
  }
}

// The limit is 24 hours after the due time, inclusive: at 23 hours 59 minutes the streak of 5
// survives, at 24 hours it is gone.
TEST_F(WalletManagerTest, AStreakLapsesOnceThePrizeWasDueForADay) {
  const int64_t due = Ticks(2026, 3, 10, 12);
  const struct {
    const char* name;
    int64_t localNow;
    bool dayPassed;
    int32_t streakAfterCheck;
    int32_t paid;
  } cases[] = {
      {"at the due time", due, false, 5, 60},
      {"11:59 the next day", Ticks(2026, 3, 11, 11, 59), false, 5, 60},
      {"12:00 the next day", Ticks(2026, 3, 11, 12), true, 0, 10},
      {"days later", Ticks(2026, 3, 20, 8), true, 0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model = PlayerModel{};
    model.timeToNextDailyCoins = due;
    // A streak of 5 selects the sixth entry of the fixture's table, 60, while a reset streak pays
    // the first, 10.
    model.DailyCoinsCount = 5;
    saves = 0;
    auto clock = LocalClock(c.localNow);
    // Due time minus now, so the span is zero at the due time and negative in the later cases.
    EXPECT_EQ(wallet.TimeSinceDailyCoinsActive(), TimeSpan(due - c.localNow));
    EXPECT_EQ(wallet.isDayPassed(), c.dayPassed);
    wallet.CheckDailyCoinsReset();
    EXPECT_EQ(model.DailyCoinsCount, c.streakAfterCheck);
    // Only an actual reset saves.
    EXPECT_EQ(saves, c.dayPassed ? 1 : 0);
    EXPECT_EQ(wallet.CurrentPrize().prize, c.paid);
    wallet.CollectDailyCoins();
    EXPECT_EQ(model.coins, c.paid);
    // Collecting counts the day just paid, so a lapsed streak restarts at 1 and a kept one reaches
    // 6.
    EXPECT_EQ(model.DailyCoinsCount, c.streakAfterCheck + 1);
  }
}

// The prize is 48 hours overdue here, but with no streak to end neither the direct check nor the
// one inside isDailyCoinsActive may save.
TEST_F(WalletManagerTest, ALapsedCheckLeavesAnEmptyStreakUnsaved) {
  model.timeToNextDailyCoins = Ticks(2026, 3, 10, 12);
  auto clock = LocalClock(Ticks(2026, 3, 12, 12));
  wallet.CheckDailyCoinsReset();
  EXPECT_TRUE(wallet.isDailyCoinsActive());
  EXPECT_EQ(saves, 0);
}

// A streak past the end of the table keeps paying the last entry: with three prizes, streaks 2 and
// 10 both give 30 for today and tomorrow.
TEST_F(WalletManagerTest, TodayAndTomorrowPrizesFollowTheStreak) {
  const struct {
    std::vector<int32_t> table;
    int32_t streak;
    int32_t current, next;
  } cases[] = {
      {{10, 20, 30}, 0, 10, 20},  {{10, 20, 30}, 1, 20, 30}, {{10, 20, 30}, 2, 30, 30},
      {{10, 20, 30}, 10, 30, 30}, {{10}, 0, 10, 10},
  };
  auto clock = LocalClock(Ticks(2026, 3, 10, 9));
  // Three hours in the future, so the lapse check inside both prize queries leaves the streaks set
  // below alone.
  model.timeToNextDailyCoins = Ticks(2026, 3, 10, 12);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.streak);
    DailyPrizesConfig::SetInstance(PrizeTable(0, c.table));
    model.DailyCoinsCount = c.streak;
    EXPECT_EQ(wallet.CurrentPrize().prize, c.current);
    EXPECT_EQ(wallet.NextPrize().prize, c.next);
  }
}

// The config exists but holds no prizes, so the lookup itself has to yield an empty prize and one
// logged error.
TEST_F(WalletManagerTest, AnEmptyPrizeTablePaysNothingAndSaysSoOncePerCall) {
  DailyPrizesConfig::SetInstance(PrizeTable(0, {}));
  model.coins = 5;
  auto clock = LocalClock(Ticks(2026, 3, 10, 9));
  engine::LogCapture log;
  const auto prize = wallet.NextPrize();
  EXPECT_EQ(prize.prize, 0);
  EXPECT_TRUE(prize.spriteName.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  // Cleared so that the last expectation counts only the errors of CollectDailyCoins.
  log.Clear();
  wallet.CollectDailyCoins();
  EXPECT_EQ(model.coins, 5);
  // The day counts towards the streak although it paid 0 coins.
  EXPECT_EQ(model.DailyCoinsCount, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
