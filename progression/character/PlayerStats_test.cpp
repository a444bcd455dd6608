/*
 * Checks how stored points and equipped gear turn into skill and attribute values, and when
 * reading or changing them saves. The fixture installs a level system with plain five-point levels
 * and a catalogue of two rackets and two shoes, so the expected numbers can be worked out by hand.
 * Most tests build the stats over a local record with a counting save callback; the gear test goes
 * through the player settings for the equipped items, and the accessor test uses the settings' own
 * stats and record.
 */
#include "progression/character/PlayerStats.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/Services.h"
#include "progression/character/LevelSystem.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/store/StoreItemsConfig.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "save/records/PlayerModelRecords.h"
#include "save/store/ZbFileIO.h"

namespace {

using SkillType = PlayerStatsManager::SkillType;
using StoreItem = StoreItemsConfig::StoreItem;

// One number drives both rankings: it is the topspin of a racket and the top speed of a shoe. With
// one fall-off shot, shoes of speed 2 and 4 rank at 4 and 16.
StoreItem Gear(const char* id, StoreItem::ItemType type, float speed, bool isDefault) {
  StoreItem item;
  item.previewSpriteName = id;
  item.type = type;
  item.defaultItem = isDefault;
  // Rackets rank by topspin over height, shoes by top speed squared times the fall-off shots.
  item.topspinMult = speed;
  item.moveSpeed = {1.0f, speed};
  item.shotsToMinSpeed = 1;
  return item;
}

// Each test gets a new level system and catalogue, so a test may add curves to them without
// touching the next one.
class PlayerStatsTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    auto levels = std::make_shared<LevelSystem>();
    // Five points a level for every points skill.
    for (SkillType type :
         {SkillType::Attack, SkillType::Defence, SkillType::Topspin, SkillType::Backspin, SkillType::Serve}) {
      // One step of 5 repeats for the levels above it: the tests read 12.5 points as 2.5 and 15.5
      // as 3.1.
      levels->levelDefinitions.push_back({type, {{5.0f}}});
    }
    engine::Services::Put<LevelSystem>(levels);
    auto catalogue = std::make_shared<StoreItemsConfig>();
    catalogue->storeItems = {
        Gear("r1", StoreItem::ItemType::Racket, 1.0f, true), Gear("r2", StoreItem::ItemType::Racket, 3.0f, false),
        Gear("s1", StoreItem::ItemType::Shoe, 2.0f, false), Gear("s2", StoreItem::ItemType::Shoe, 4.0f, true)};
    StoreItemsConfig::SetInstance(catalogue);
  }
  void TearDown() override {
    // The catalogue and the level system are global, so they are taken out again before the base
    // fixture closes.
    StoreItemsConfig::ResetInstance();
    engine::Services::Remove<LevelSystem>();
    SavedPlayerTest::TearDown();
  }

  // Appends straight to the record, past the stats, so the save counters stay untouched. The
  // record's level field holds points, not a level.
  static void SetPoints(PlayerModel& model, SkillType type, float points) {
    SkillLevel record;
    record.skillTypeInt = static_cast<int32_t>(type);
    record.level = points;
    model.skills.push_back(record);
  }
};

TEST_F(PlayerStatsTest, PointSkillsReadAsLevelsAndComposedSkillsNeverFallBelowAttack) {
  PlayerModel model;
  int saves = 0;
  PlayerStats stats(
      model, [&] { ++saves; }, SkillConfig::OriginalPlayerConfig());
  SetPoints(model, SkillType::Attack, 12.5f);   // level 2, half way to 3
  SetPoints(model, SkillType::Serve, 15.5f);    // 3.1
  SetPoints(model, SkillType::Backspin, 5.0f);  // 1.0, below Attack

  // The order matters: Topspin is read before Defence, so its new record lands at index 3, behind
  // the three set above. Backspin has 5 points, 1.0 by itself, but is lifted to Attack's 2.5.
  const struct {
    SkillType type;
    float value;
  } cases[] = {
      {SkillType::Attack, 2.5f},   {SkillType::Serve, 3.1f},
      {SkillType::Backspin, 2.5f}, {SkillType::Topspin, 2.5f},  // no points: composed of Attack
      {SkillType::Defence, 0.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(stats.GetSkillValue(c.type), c.value) << static_cast<int>(c.type);
  // 12.5 stored plus 2.5 projected points make 15, exactly three levels of 5.
  EXPECT_FLOAT_EQ(stats.GetProjectedSkillValue(SkillType::Attack, 2.5f), 3.0f);
  // The string shows hundredths without a point: 2.5 plus 0.25 is 2.75, hence 275.
  EXPECT_EQ(stats.GetSkillValueCountString(SkillType::Attack, 0.25f), "275");

  // Topspin and Defence had no records: each read added one and saved.
  ASSERT_EQ(model.skills.size(), 5u);
  EXPECT_EQ(model.skills[3].skillTypeInt, static_cast<int32_t>(SkillType::Topspin));
  EXPECT_EQ(model.skills[3].level, 0.0f);
  const int savesAfterReads = saves;
  // A lower bound only: the two created records must each have saved, while the exact total is
  // left open.
  EXPECT_GE(savesAfterReads, 2);
  stats.GetSkillValue(SkillType::Topspin);
  EXPECT_EQ(saves, savesAfterReads);  // the record exists now

  stats.UpdateSkill(2.5f, SkillType::Defence);
  // The Defence record exists since the reads above, so the update saves exactly once; 2.5 of 5
  // points then read as half a level.
  EXPECT_EQ(saves, savesAfterReads + 1);
  EXPECT_FLOAT_EQ(stats.GetSkillValue(SkillType::Defence), 0.5f);
}

TEST_F(PlayerStatsTest, RacketAndSpeedComeFromTheEquippedGearAndIgnoreAddedPoints) {
  PlayerModel model;
  // A null save callback is allowed; saving is then skipped.
  PlayerStats stats(model, nullptr, SkillConfig::OriginalPlayerConfig());
  // Nothing equipped: the default items, the slowest racket and the fastest shoe.
  EXPECT_FLOAT_EQ(stats.GetSkillValue(SkillType::Racket), 0.0f);
  // Gear values run from 0 for the lowest ranked item of the catalogue to 1 for the highest, so
  // with two items of a kind only the two ends occur.
  EXPECT_FLOAT_EQ(stats.GetSkillValue(SkillType::Speed), 1.0f);
  EXPECT_FLOAT_EQ(stats.GetProjectedSkillValue(SkillType::Speed, 10.0f), 1.0f);
  // Gear skills have no stored points, so reading them must not append a record.
  EXPECT_TRUE(model.skills.empty());

  // The equipped items come from the player settings, not from the local record, so the same stats
  // object sees the change at once.
  ZbPlayerSettings::instance().SetUsedItem(static_cast<int>(StoreItem::ItemType::Racket), "r2");
  ZbPlayerSettings::instance().SetUsedItem(static_cast<int>(StoreItem::ItemType::Shoe), "s1");
  EXPECT_FLOAT_EQ(stats.GetSkillValue(SkillType::Racket), 1.0f);
  EXPECT_FLOAT_EQ(stats.GetProjectedSkillValue(SkillType::Racket, 7.0f), 1.0f);
  EXPECT_FLOAT_EQ(stats.GetSkillValue(SkillType::Speed), 0.0f);
}

TEST_F(PlayerStatsTest, TheAccessorsStatsSaveThePlayerAndFollowAReload) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  PlayerStats* stats = settings.statsManager()->playerStats();
  ASSERT_NE(stats, nullptr);
  stats->UpdateSkill(7.5f, SkillType::Attack);
  EXPECT_FLOAT_EQ(stats->GetSkillValue(SkillType::Attack), 1.5f);

  // Flushed before the reload, so that the reload finds the 7.5 points that were just saved.
  ZbFileIO::instance().Flush();
  settings.ReloadModel();
  // The pointer taken before the reload is used again on purpose: the stats object stays and only
  // its record is exchanged.
  EXPECT_EQ(&stats->model(), &settings.Model());
  EXPECT_FLOAT_EQ(settings.statsManager()->playerStats()->GetSkillValue(SkillType::Attack), 1.5f);
}

TEST_F(PlayerStatsTest, AttributesAreWholeLevelsPlusProgressOnTheirCurveAndSaveWhenChanged) {
  using Attribute = PlayerStatsManager::AttributeType;
  // Strength: level n at n * n points, up to level 10 (100 points).
  LevelSystem::AttributeLevelReferenceInfo strength;
  strength.attrType = Attribute::Strength;
  // The curve is fixed by one point, 100 points at level 10; squares in between put level 2 at 4
  // points and level 3 at 9.
  strength.referencePoint = {100, 10};
  engine::Services::Get<LevelSystem>()->attributeRefencePoints = {strength};

  PlayerModel model;
  int saves = 0;
  PlayerStats stats(
      model, [&] { ++saves; }, SkillConfig::OriginalPlayerConfig());
  // 6.25 points lie between 4 and 9, so the progress is 2.25 / 5 = 0.45 on top of level 2. Past
  // the last level the progress stays at 1, which makes 150 points read as 11.
  const struct {
    float points;
    float value;
    float progress;
  } cases[] = {
      {0.0f, 0.0f, 0.0f}, {6.25f, 2.45f, 0.45f}, {9.0f, 3.0f, 0.0f}, {100.0f, 10.0f, 0.0f}, {150.0f, 11.0f, 1.0f}};
  for (const auto& c : cases) {
    // The stored points stay 0 here; each case passes its points as the projected extra, which
    // must not be saved.
    EXPECT_FLOAT_EQ(stats.GetProjectedAttributeValue(Attribute::Strength, c.points), c.value) << c.points;
    EXPECT_FLOAT_EQ(stats.GetAttributeProgress(Attribute::Strength, c.points), c.progress) << c.points;
  }
  EXPECT_EQ(saves, 1) << "only the record's creation saved";
  // Without a curve: 0 with no points, 1 with any.
  EXPECT_FLOAT_EQ(stats.GetAttributeValue(Attribute::Popularity), 0.0f);
  stats.UpdateAttribute(0.5f, Attribute::Popularity);
  EXPECT_FLOAT_EQ(stats.GetAttributeValue(Attribute::Popularity), 1.0f);
  stats.UpdateAttribute(6.25f, Attribute::Strength);
  // Stored points give the same 2.45 as the projected ones in the table.
  EXPECT_FLOAT_EQ(stats.GetAttributeValue(Attribute::Strength), 2.45f);
  EXPECT_EQ(model.attributes.size(), 2u);
}

TEST_F(PlayerStatsTest, AResetEmptiesBothListsAndTheOriginalListHoldsAttackAndDefenceInStoredOrder) {
  PlayerModel model;
  SetPoints(model, SkillType::Attack, 2.0f);
  SetPoints(model, SkillType::Serve, 3.0f);
  SetPoints(model, SkillType::Defence, 4.0f);
  int saves = 0;
  PlayerStats stats(
      model, [&] { ++saves; }, SkillConfig::OriginalPlayerConfig());
  // Serve lies between the two in the record and must be left out without changing their order.
  const auto original = stats.GetOriginalSkillsList();
  ASSERT_EQ(original.size(), 2u);
  EXPECT_EQ(original[0].skillTypeInt, static_cast<int32_t>(SkillType::Attack));
  EXPECT_EQ(original[1].skillTypeInt, static_cast<int32_t>(SkillType::Defence));
  EXPECT_EQ(stats.GetLevelInfo(SkillType::Defence).levelIndex, 0);
  // 4 of the 5 points toward the first level: index 0, progress 0.8.
  EXPECT_FLOAT_EQ(stats.GetLevelInfo(SkillType::Defence).subLevelProgress, 0.8f);

  stats.UpdateAttribute(1.0f, PlayerStatsManager::AttributeType::Speed);
  // Creating and changing the attribute above has saved already, so the count restarts to isolate
  // the reset.
  saves = 0;
  stats.ResetAllStats();
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(model.skills.empty());
  EXPECT_TRUE(model.attributes.empty());
  // This read appends a record again, so the checks for empty lists have to come before it.
  EXPECT_FLOAT_EQ(stats.GetSkillValue(SkillType::Attack), 0.0f);
  EXPECT_EQ(model.skills.size(), 1u) << "the next read recreates the record at 0";
}

}  // namespace
