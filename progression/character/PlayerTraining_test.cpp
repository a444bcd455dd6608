/*
 * Runs trainings through the real player settings, wallet, energy and scheduler, with the wall
 * clock set by hand. Tests start a training, move the clock to minutes before or after ten, and
 * call Frame to let the scheduler fire what is due. They then compare the save record and the
 * stats with the expected charges and boosts. Tests that loop over cases open a new data folder
 * and repeat SetUp and TearDown for each one, so no case sees the balances or boosts of another.
 */
#include "progression/character/PlayerTraining.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/actions/ZbScheduler.h"
#include "engine/WallClock.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/character/TrainingConfig.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/WalletManager.h"
#include "progression/store/PlayerInventory.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"

namespace {

using SkillType = PlayerStatsManager::SkillType;
using AttributeType = PlayerStatsManager::AttributeType;
using Training = TrainingConfig::Training;

constexpr int64_t kMinute = 60 * engine::WallClock::kTicksPerSecond;
// 1 June 2026, 10:00 local time (local offset 0).
constexpr int64_t kTen = engine::WallClock::kUnixEpochTicks + 1'780'308'000LL * engine::WallClock::kTicksPerSecond;

TrainingConfig::StatUpdateInfo SkillBoost(SkillType type, float boost) {
  TrainingConfig::StatUpdateInfo s;
  s.trainingType = TrainingType::Skill;
  s.skillType = type;
  s.boost = boost;
  return s;
}

TrainingConfig::StatUpdateInfo AttributeBoost(AttributeType type, float boost) {
  TrainingConfig::StatUpdateInfo s;
  s.trainingType = TrainingType::Attribute;
  s.attrType = type;
  s.boost = boost;
  return s;
}

// Costs 20 coins and 10 energy unless told otherwise and gives 0.9 Topspin points; the charge
// checks below rely on these numbers.
Training Topspin(int minutes, int price = 20, CurrencyType currency = CurrencyType::coins) {
  Training t;
  t.trainingName = "Topspin Basics";
  t.durationInMinutes = minutes;
  t.price = price;
  t.currencyType = currency;
  t.energyCost = 10;
  t.statUpdateInfo = {SkillBoost(SkillType::Topspin, 0.9f)};
  return t;
}

class PlayerTrainingTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    // The clock stands still from here on: time passes only through At, so finish times can be
    // compared exactly.
    engine::WallClock::SetUtcTicks(kTen, 0);
  }
  void TearDown() override {
    // The clock is global, so the system clock is put back for the tests that follow.
    engine::WallClock::UseSystemClock();
    SavedPlayerTest::TearDown();
  }

  static ZbPlayerSettings& player() { return ZbPlayerSettings::instance(); }
  static PlayerTraining& training() { return *player().statsManager()->playerTraining(); }
  // Reads stored points, not a level; a skill without a record gets one at 0 through this call.
  static float Points(SkillType type) { return player().statsManager()->playerStats()->GetOrAddSkill(type).level; }
  static float Energy() { return EnergyManager::instance()->GetCurrentEnergyValue(); }
  // Always counted from ten o'clock, not from the current setting, so a negative number sets the
  // clock back.
  static void At(int64_t minutesAfterTen) { engine::WallClock::SetUtcTicks(kTen + minutesAfterTen * kMinute, 0); }
  static void Frame() { ZbScheduler::instance()->Update(); }
  // Drops the accessor and its managers, as a new run of the game does, and loads the player again.
  static void Restart() {
    ZbPlayerSettings::ResetInstance();
    // The scheduler itself survives a dropped accessor. Clearing its triggers makes sure that only
    // the one registered on loading can apply the training.
    ZbScheduler::instance()->listeners.clear();
    (void)player();
  }
};

TEST_F(PlayerTrainingTest, StartChargesOnceStoresTheBoostAndTheFinishTime) {
  const int coins = player().Model().coins;
  const float energy = Energy();
  ASSERT_TRUE(training().StartTraining(Topspin(30)));
  EXPECT_EQ(player().Model().coins, coins - 20);
  EXPECT_FLOAT_EQ(Energy(), energy - 10);
  EXPECT_EQ(player().Model().timeToTrainingFinished, kTen + 30 * kMinute);
  ASSERT_EQ(player().Model().activeTraining.size(), 1u);
  // The global name is the saved record, while the plain name in this file is the training's
  // configuration. Topspin is stored as skill index 4.
  EXPECT_EQ(player().Model().activeTraining[0], (::Training{TrainingType::Skill, 4, 0.9f}));
  EXPECT_FALSE(training().isTrainingFinished());
  EXPECT_EQ(training().TimeTillTrainingFinished(), std::chrono::minutes(30));

  // A second start while it runs is refused and charges nothing.
  EXPECT_FALSE(training().StartTraining(Topspin(5)));
  EXPECT_EQ(player().Model().coins, coins - 20);
  EXPECT_FLOAT_EQ(Energy(), energy - 10);
  EXPECT_EQ(player().Model().activeTraining.size(), 1u);
}

// A 30-minute training started at 10:00 applies at the first frame at or after 10:30, whether or
// not the game was restarted in between (or after the finish).
TEST_F(PlayerTrainingTest, AppliesAtTheFirstFrameAtOrAfterTheFinishTime) {
  const struct {
    const char* name;
    int restartAt;  // minutes after ten; -1 no restart
  } cases[] = {{"no restart", -1}, {"restart while it runs", 15}, {"restart after the finish", 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before SetUp, so that the player of this case is loaded from an empty folder.
    const TempDataDir fresh;
    SetUp();
    const float before = Points(SkillType::Topspin);
    int finished = 0;
    ASSERT_TRUE(training().StartTraining(Topspin(30)));
    if (c.restartAt >= 0) {
      At(c.restartAt);
      Restart();
    }
    // Subscribed only after the restart, which destroys the earlier training object with its
    // subscribers. In the 45-minute case this is still early enough, as loading only schedules the
    // overdue training and the next Frame applies it.
    training().AddOnTrainingFinished([&finished] { ++finished; });
    // True for -1 and 15, where the minute before the finish can still be checked: nothing at
    // 10:29, everything at 10:30. At 45 the finish has passed already.
    if (c.restartAt < 30) {
      At(29);
      Frame();
      EXPECT_FLOAT_EQ(Points(SkillType::Topspin), before);
      EXPECT_EQ(player().Model().activeTraining.size(), 1u);
      At(30);
    }
    Frame();
    EXPECT_FLOAT_EQ(Points(SkillType::Topspin), before + 0.9f);
    EXPECT_TRUE(player().Model().activeTraining.empty());
    // One call in total, although two frames may have run by now.
    EXPECT_EQ(finished, 1);
    // Saved: the applied boost survives a restart and is not applied twice.
    Restart();
    Frame();
    EXPECT_FLOAT_EQ(Points(SkillType::Topspin), before + 0.9f);
    TearDown();
  }
}

TEST_F(PlayerTrainingTest, TheClockSetBackDelaysTheTraining) {
  ASSERT_TRUE(training().StartTraining(Topspin(30)));
  // The finish stays at 10:30, so from 9:00 there are 90 minutes left.
  At(-60);
  Frame();
  EXPECT_FALSE(training().isTrainingFinished());
  EXPECT_EQ(training().TimeTillTrainingFinished(), std::chrono::minutes(90));
  EXPECT_EQ(player().Model().activeTraining.size(), 1u);
  At(30);
  Frame();
  EXPECT_TRUE(player().Model().activeTraining.empty());
}

// The multiplier goes into the stored boost at the start: 0.3 is stored as 0.6 with the trainer,
// and a trainer bought afterwards leaves the waiting 0.3 as it is.
TEST_F(PlayerTrainingTest, TheTrainerDoublesBoostsTakenAtTheStart) {
  const struct {
    bool trainerFirst;
    float stored;
  } cases[] = {{true, 0.6f}, {false, 0.3f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trainerFirst);
    const TempDataDir fresh;
    SetUp();
    // No duration and no price: the boosts still wait for the next frame, so the stored value can
    // be read right after the start.
    Training t = Topspin(0, 0);
    t.statUpdateInfo = {SkillBoost(SkillType::Topspin, 0.3f)};
    if (c.trainerFirst) PlayerInventory::instance().buyItem(PlayerInventory::Item::Trainer, false);
    EXPECT_FLOAT_EQ(t.maxMultiplier(), c.trainerFirst ? 2.0f : 1.0f);
    ASSERT_TRUE(training().StartTraining(t));
    if (!c.trainerFirst) PlayerInventory::instance().buyItem(PlayerInventory::Item::Trainer, false);
    ASSERT_EQ(player().Model().activeTraining.size(), 1u);
    EXPECT_FLOAT_EQ(player().Model().activeTraining[0].statVal, c.stored);
    TearDown();
  }
}

TEST_F(PlayerTrainingTest, ASkillAndAnAttributeBoostAreStoredAndAppliedInOrder) {
  Training t = Topspin(0, 0);
  t.statUpdateInfo = {SkillBoost(SkillType::Topspin, 1.5f), AttributeBoost(AttributeType::Strength, 4.0f)};
  const float energy = Energy();
  const int coins = player().Model().coins;
  ASSERT_TRUE(training().StartTraining(t));
  // Free: nothing charged, the energy still spent.
  EXPECT_EQ(player().Model().coins, coins);
  EXPECT_FLOAT_EQ(Energy(), energy - 10);
  // A reference to the live list, so it has to be checked before the frame below empties it.
  const auto& records = player().Model().activeTraining;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], (::Training{TrainingType::Skill, 4, 1.5f}));
  // The 1 is Strength in the attribute enum, a different numbering from the skill index above.
  EXPECT_EQ(records[1], (::Training{TrainingType::Attribute, 1, 4.0f}));
  // Taken before the frame, so the check below measures only the added 4 points.
  const float strength = player().statsManager()->playerStats()->GetOrAddAttribute(AttributeType::Strength).level;
  Frame();  // a training of 0 minutes applies at the first check
  EXPECT_FLOAT_EQ(Points(SkillType::Topspin), 1.5f);
  EXPECT_FLOAT_EQ(player().statsManager()->playerStats()->GetOrAddAttribute(AttributeType::Strength).level,
                  strength + 4.0f);
}

TEST_F(PlayerTrainingTest, PricesAreChargedInTheirOwnCurrency) {
  // Every case asks a price of 20, so a balance of 25 leaves 5 and one of 30 leaves 10, while 19
  // diamonds are one short.
  const struct {
    CurrencyType currency;
    int32_t balance;
    bool starts;
    int32_t after;
  } cases[] = {
      {CurrencyType::coins, 25, true, 5},
      {CurrencyType::zbdollars, 30, true, 10},
      {CurrencyType::diamonds, 30, true, 10},
      {CurrencyType::diamonds, 19, false, 19},  // short: refused
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.currency));
    const TempDataDir fresh;
    SetUp();
    WalletManager& wallet = *player().walletManager();
    // Spends whatever a new player starts with, so that the balance is exactly the one in the
    // table.
    wallet.BuyItem(wallet.CurrencyCount(c.currency), c.currency);
    wallet.AddCurrency(c.currency, c.balance);
    ASSERT_EQ(wallet.CurrencyCount(c.currency), c.balance);
    const float energy = Energy();
    EXPECT_EQ(training().StartTraining(Topspin(30, 20, c.currency)), c.starts);
    EXPECT_EQ(wallet.CurrencyCount(c.currency), c.after);
    // A refused start must leave the energy alone too, not just the diamonds.
    EXPECT_FLOAT_EQ(Energy(), c.starts ? energy - 10 : energy);
    EXPECT_EQ(player().Model().activeTraining.empty(), !c.starts);
    TearDown();
  }
}

}  // namespace
