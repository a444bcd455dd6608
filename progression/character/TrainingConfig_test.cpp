/*
 * Tests the training lookups against a small hand-built config, then checks the shipped asset
 * itself. The fixture installs its own instance because picking a training game goes through
 * TrainingConfig::instance(), not through the object under test. The asset test stands outside the
 * fixture so that it gets the real data.
 */
#include "progression/character/TrainingConfig.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "progression/ZbPlayerSettings.h"

namespace {

using SkillType = PlayerStatsManager::SkillType;
using Training = TrainingConfig::Training;

// Sets the skill even for an attribute boost, which lets a test prove that the field is ignored
// for that kind. attrType keeps its default, None.
TrainingConfig::StatUpdateInfo Boost(TrainingType kind, SkillType skill, float boost) {
  TrainingConfig::StatUpdateInfo s;
  s.trainingType = kind;
  s.skillType = skill;
  s.boost = boost;
  return s;
}

class TrainingConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    config_ = std::make_shared<TrainingConfig>();
    TrainingConfig::SetInstance(config_);
    // The counter is static and outlives a test, so the expected picks hold only if it starts from
    // 0.
    Training::trainingInt = 0;
  }
  void TearDown() override {
    // Drops the hand-built config so that a later test asking for instance() does not receive it.
    TrainingConfig::ResetInstance();
    engine::Runtime::Reset();
  }
  std::shared_ptr<TrainingConfig> config_;
};

TEST_F(TrainingConfigTest, TrainingsForASkillAreListedOnceInOrder) {
  Training twice;
  twice.trainingName = "twice";
  twice.statUpdateInfo = {Boost(TrainingType::Skill, SkillType::Topspin, 1),
                          Boost(TrainingType::Skill, SkillType::Topspin, 2)};
  Training other;
  other.trainingName = "other";
  other.statUpdateInfo = {Boost(TrainingType::Skill, SkillType::Serve, 1)};
  Training attribute;  // an attribute boost with the skill field left at Topspin does not count
  attribute.trainingName = "attribute";
  attribute.statUpdateInfo = {Boost(TrainingType::Attribute, SkillType::Topspin, 1)};
  Training last;
  last.trainingName = "last";
  last.statUpdateInfo = {Boost(TrainingType::Skill, SkillType::Serve, 1),
                         Boost(TrainingType::Skill, SkillType::Topspin, 1)};
  // The assignment copies the trainings, so the results point at the config's elements and not at
  // the locals above; the checks therefore compare names.
  config_->skillTrainings = {twice, other, attribute, last};

  const auto topspin = config_->GetTrainingsForSkill(SkillType::Topspin);
  ASSERT_EQ(topspin.size(), 2u);
  EXPECT_EQ(topspin[0]->trainingName, "twice");
  EXPECT_EQ(topspin[1]->trainingName, "last");
  EXPECT_TRUE(config_->GetTrainingsForSkill(SkillType::Defence).empty());
}

TEST_F(TrainingConfigTest, TrainingGamesCycleWithOneCounterAndFallBackToTheFirst) {
  for (const char* name : {"A", "B", "C"}) {
    TrainingConfig::TrainingGameDefinition d;
    d.name = name;
    config_->trainingGameDefinitions.push_back(d);
  }
  Training ab;
  ab.availableTrainings = {{"A"}, {"B"}};
  // Two names and a counter running 0, 1, 2 give the indices 0, 1, 0.
  const char* expected[] = {"A", "B", "A"};
  for (const char* name : expected) {
    const auto* d = ab.GetTrainingGameDefinition();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, name);
  }
  Training unknown;  // a name no definition carries, and no names at all: the first definition
  unknown.availableTrainings = {{"Z"}};
  // The counter is 3 here. A list of one name gives index 0 and still moves the counter to 4,
  // while the training without a list on the next line leaves it there.
  EXPECT_EQ(unknown.GetTrainingGameDefinition()->name, "A");
  EXPECT_EQ(Training{}.GetTrainingGameDefinition()->name, "A");
  EXPECT_EQ(Training::trainingInt, 4);  // the counter is shared: ab's next pick is index 4 mod 2
  EXPECT_EQ(ab.GetTrainingGameDefinition()->name, "A");
}

TEST_F(TrainingConfigTest, PrerequisitesAndStatNames) {
  Training t;
  // The smaller value stands first and the larger last, so 3 can only come from taking the first
  // match.
  t.attrPrerequisites = {{PlayerStatsManager::AttributeType::Speed, 3}, {PlayerStatsManager::AttributeType::Speed, 7}};
  EXPECT_EQ(t.GetAttrPrereq(PlayerStatsManager::AttributeType::Speed), 3);
  EXPECT_EQ(t.GetAttrPrereq(PlayerStatsManager::AttributeType::Strength), 0);
  EXPECT_EQ(Boost(TrainingType::Skill, SkillType::Topspin, 1).GetStatName(), "Topspin");
  // The kind is left at its default, Attribute, so the name comes from attrType.
  TrainingConfig::StatUpdateInfo strength;
  strength.attrType = PlayerStatsManager::AttributeType::Strength;
  EXPECT_EQ(strength.GetStatName(), "Strength");
  EXPECT_EQ(t.maxMultiplier(), 1.0f);  // no boosts: at least 1
}

// The shipped asset: a new player (level 0, 25 coins) can start a skill training, and every
// training game plays an existing drill.
TEST(TrainingConfigAssetTest, ShippedAssetHasATrainingForANewPlayer) {
  engine::Runtime::Reset();
  // No instance was set here, so this call has to supply the shipped config.
  const auto config = TrainingConfig::instance();
  ASSERT_NE(config, nullptr);
  bool startable = false;
  for (const Training& t : config->skillTrainings) {
    if (t.levelRequired == 0 && t.currencyType == CurrencyType::coins && t.price <= ZbPlayerSettings::kNewPlayerCoins &&
        t.attrPrerequisites.empty()) {
      startable = true;
    }
    for (const auto& id : t.availableTrainings) {
      // Comparing the names matters: a misspelt name would still return a definition, the first
      // one, and a mere null check would pass.
      EXPECT_EQ(config->GetTrainingGameDefinition(id.gameDefinitionName)->name, id.gameDefinitionName);
    }
  }
  EXPECT_TRUE(startable);
  ASSERT_FALSE(config->trainingGameDefinitions.empty());
  for (const auto& d : config->trainingGameDefinitions) {
    // A missing drill ends the test here, while a wrong match type below is recorded and the loop
    // goes on. The name in the message tells which definition failed.
    ASSERT_NE(d.gameParameters->hitTargetsDefinition, nullptr) << d.name;
    EXPECT_EQ(d.gameParameters->matchType, MatchType::HitTargets) << d.name;
  }
  TrainingConfig::ResetInstance();
  engine::Runtime::Reset();
}

}  // namespace
