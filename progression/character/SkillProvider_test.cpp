/*
 * Checks the composite rule with fixed values under both skill tables, then the same rule on
 * tournament players whose gear is looked up in the store catalogue, and finally how PlayerDB
 * treats indices out of range. The second test replaces the shared catalogue and has to reset it
 * afterwards.
 */
#include "progression/character/SkillProvider.h"

#include <gtest/gtest.h>

#include "progression/seasons/PlayerDB.h"
#include "progression/store/StoreItemsConfig.h"

namespace {

using SkillType = PlayerStatsManager::SkillType;

// Feeds chosen own values into the base class; a type without an entry counts as 0.
class FixedSkills : public SkillProvider {
 public:
  std::map<SkillType, float> values;
  float DoGetSkillValue(SkillType type) const override {
    auto it = values.find(type);
    return it == values.end() ? 0.0f : it->second;
  }
};

TEST(SkillProviderTest, CompositeSkillsAreNeverBelowTheAverageOfTheirParts) {
  FixedSkills skills;
  skills.values = {{SkillType::Attack, 3.0f}, {SkillType::Topspin, 1.0f}, {SkillType::Serve, 4.5f}};
  const struct {
    SkillType type;
    float value;
  } cases[] = {{SkillType::Attack, 3.0f},
               {SkillType::Topspin, 3.0f},
               {SkillType::Backspin, 3.0f},
               {SkillType::Serve, 4.5f},
               {SkillType::Defence, 0.0f}};
  // Topspin's own 1.0 is below its single part, Attack at 3.0, so it rises to 3.0. Backspin has no
  // entry and rises the same way, while Serve keeps its larger 4.5.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(skills.GetSkillValue(c.type), c.value) << static_cast<int>(c.type);
  EXPECT_EQ(skills.GetSkillValueCountString(SkillType::Attack, 0.4f), "340");
  EXPECT_FLOAT_EQ(skills.GetFillProgress(SkillType::Attack, 0.0f), 0.05f);

  skills.skillConfig = SkillConfig::ExtendedPlayerConfig();
  // Attack is now the larger of its own value and the mean of topspin, backspin and serve.
  skills.values[SkillType::Attack] = 1.0f;
  // Backspin has no value but still counts in the divisor: 5.5 / 3 is about 1.83, which beats
  // Attack's own 1.0.
  EXPECT_FLOAT_EQ(skills.GetSkillValue(SkillType::Attack), (1.0f + 0.0f + 4.5f) / 3.0f);
  EXPECT_EQ(skills.displaySkills().size(), 6u);
}

TEST(SkillProviderTest, TournamentPlayersReadTheirAuthoredSkillsAndGear) {
  auto catalogue = std::make_shared<StoreItemsConfig>();
  catalogue->storeItems.resize(2);
  for (auto& item : catalogue->storeItems) item.type = StoreItemsConfig::StoreItem::ItemType::Racket;
  catalogue->storeItems[0].previewSpriteName = "slow";
  catalogue->storeItems[0].topspinMult = 1.0f;
  catalogue->storeItems[1].previewSpriteName = "fast";
  catalogue->storeItems[1].topspinMult = 2.0f;
  StoreItemsConfig::SetInstance(catalogue);

  PlayerDB::TournamentPlayer player;
  EXPECT_EQ(player.shoeId, "shoe1");
  EXPECT_EQ(player.racketId, "paddle1");
  player.forehand = 2.0f;
  player.backspin = 1.5f;
  player.serve = 9.0f;
  player.racketId = "fast";
  EXPECT_FLOAT_EQ(player.GetSkillValue(SkillType::Attack), 2.0f);
  EXPECT_FLOAT_EQ(player.GetSkillValue(SkillType::Defence), 1.5f);
  EXPECT_FLOAT_EQ(player.GetSkillValue(SkillType::Racket), 1.0f);
  EXPECT_FLOAT_EQ(player.GetSkillValue(SkillType::Speed), 0.0f);  // no such shoe
  EXPECT_FLOAT_EQ(player.GetSkillValue(SkillType::Serve), 2.0f);  // the authored serve is not read
  // The instance is shared, so leaving it set would carry these two rackets into later tests.
  StoreItemsConfig::ResetInstance();

  PlayerDB db;
  EXPECT_EQ(db.GetPlayer(0), nullptr);
  db.players.resize(3);
  db.Init();
  // Indices are clamped to the list: with three players, -4 gives the first and 50 the last.
  EXPECT_EQ(db.GetPlayer(-4)->playerIndex, 0);
  EXPECT_EQ(db.GetPlayer(1)->playerIndex, 1);
  EXPECT_EQ(db.GetPlayer(50)->playerIndex, 2);
}

}  // namespace
