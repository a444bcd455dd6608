/*
 * Checks the star, price, unlock and completion rules of skill items on a small hand-built set of
 * skills. SetUp installs an energy config and the skills as global instances for the code under
 * test to find. The tests then move progress by hand through StageProgress and the stage scores.
 * Both write to the player's stored record, so the next call on an item sees the change.
 */
#include <memory>

#include <gtest/gtest.h>

#include "match/shot/LoopParams.h"
#include "progression/career/PlayerCareer.h"
#include "progression/challenges/PlayerSkills.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/testing/SavedPlayerTest.h"

namespace {

using SkillGroup = PlayerSkills::SkillGroup;
using Item = PlayerSkills::SkillItem;

// An empty prev means no prerequisite. The substages are named S0, S1 and so on, and each costs
// the same energy.
Item MakeItem(const std::string& id, SkillGroup group, int rank, const std::string& prev, int substages,
              int energy = 10) {
  Item item;
  item.nameId = id;
  item.skillGroup = group;
  item.skillGroupIndex = rank;
  item.prev.id = prev;
  for (int i = 0; i < substages; ++i) {
    Item::SkillItemSubstage s;
    s.name = "S" + std::to_string(i);
    s.gameParams->energyRequired = energy;
    item.substages.push_back(s);
  }
  return item;
}

class PlayerSkillItemsTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    auto energy = std::make_shared<EnergyControlConfig>();
    energy->secondsToRefreshPoint = 30;
    EnergyControlConfig::SetInstance(energy);
    skills = std::make_shared<PlayerSkills>();
    skills->skills = {MakeItem("loop1", SkillGroup::LoopShot, 0, "", 3),
                      MakeItem("loop2", SkillGroup::LoopShot, 1, "loop1", 3),
                      MakeItem("serve", SkillGroup::SidespinServe, 0, "nobody", 1)};
    // Level 0 gets a chance of 15 and level 1 a chance of 30, so the value alone tells which level
    // a test was given.
    for (int index : {0, 1}) {
      PlayerSkills::SkillGroupLevel level;
      level.skillGroup = SkillGroup::LoopShot;
      level.index = index;
      LoopParams loop;
      loop.chanceToUse = 15.0f * static_cast<float>(index + 1);
      level.loopParams = std::make_shared<const LoopParams>(loop);
      skills->skillLevels.push_back(level);
    }
    skills->Init();
    PlayerSkills::SetInstance(skills);
  }
  // Undoes SetUp in reverse order, so that no global instance is left for the next test.
  void TearDown() override {
    PlayerSkills::ResetInstance();
    EnergyControlConfig::ResetInstance();
    SavedPlayerTest::TearDown();
  }
  // Writes through to the item's stored progress, where GetStarsCount finds the values. Substages
  // beyond the list keep their old score.
  static void Score(const Item& item, std::initializer_list<int> stars) {
    PlayerCareer::StageProgress run = item.progress();
    int i = 0;
    for (int s : stars) run.GetSubStageProgress(i++).playerScore = s;
  }
  std::shared_ptr<PlayerSkills> skills;
};

TEST_F(PlayerSkillItemsTest, TheStarsOfAThreeSubstageRun) {
  const Item& item = skills->skills[0];
  const struct {
    std::initializer_list<int> stars;
    // The expected values fit the mean rounded to the nearest star: 3+3+2 is 8, and 8/3 = 2.67
    // gives 3; 3+2+2 is 7, and 7/3 = 2.33 gives 2.
    int expected;
  } cases[] = {{{3, 3, 3}, 3}, {{3, 3, 2}, 3}, {{3, 2, 2}, 2}, {{2, 2, 1}, 2}, {{1, 2, 1}, 1}, {{1, 1, 1}, 1}};
  // Each case scores all three substages, so nothing is carried over from the case before it.
  for (const auto& c : cases) {
    Score(item, c.stars);
    EXPECT_EQ(item.GetStarsCount(), c.expected);
  }
}

TEST_F(PlayerSkillItemsTest, TheContinuePricesTheSubstagesUpToIt) {
  const Item& item = skills->skills[0];
  // 10 energy at 30 s a point: 300 s, 70 coins an hour gives 6 coins a substage.
  EXPECT_EQ(item.CoinsForContinue(0), 10);  // 6 x 1.65 = 9.9
  // The index is inclusive: 2 pays for substages 0, 1 and 2, which is 3 x 6 = 18 coins before the
  // factor.
  EXPECT_EQ(item.CoinsForContinue(2), 30);  // 18 x 1.65 = 29.7
  EXPECT_EQ(item.CoinsForContinue(7), 30);  // beyond the last: all substages
  Item free = MakeItem("free", SkillGroup::LoopShot, 0, "", 1, 0);
  EXPECT_EQ(free.CoinsForContinue(0), 2);  // no energy still adds 1 coin: 1.65 -> 2

  // The continue at substage 2 scores the skipped substages with their best, at least 1.
  PlayerCareer::StageProgress run = item.progress();
  // opponentScore holds a substage's best stars. Substage 0 gets its 3 back below, while substage
  // 1 has no best and gets the minimum of 1.
  run.GetSubStageProgress(0).opponentScore = 3;
  // Any value but 0 would do here; it lets the check below see that the continue clears the time.
  run.stage().lastPlayedTime = 99;
  item.ContinueFromSubstage(2);
  // Played equal to won means that no started substage is still open, so the run is not lost and
  // substage 2 is next.
  EXPECT_EQ(run.stage().playedGames, 2);
  EXPECT_EQ(run.stage().wonGames, 2);
  EXPECT_EQ(run.stage().lastPlayedTime, 0);
  EXPECT_EQ(run.GetSubStageProgress(0).playerScore, 3);
  EXPECT_EQ(run.GetSubStageProgress(1).playerScore, 1);
}

TEST_F(PlayerSkillItemsTest, PassedItemsRaiseTheLoopLevelAndUnlockTheNext) {
  EXPECT_EQ(skills->CurrentSkillGroupLevel(SkillGroup::LoopShot), nullptr);
  EXPECT_TRUE(skills->skills[0].isActive());
  EXPECT_FALSE(skills->skills[1].isActive());
  EXPECT_TRUE(skills->skills[2].isActive());  // a prerequisite that names no item
  // Stars stored under "SI-" and the item's id are what make it passed. That alone opens loop2,
  // whose prerequisite is loop1, and brings in level 0.
  PlayerCareer::instance().GetStageScore("SI-loop1").stars = 2;
  EXPECT_TRUE(skills->skills[1].isActive());
  const PlayerSkills::SkillGroupLevel* level = skills->CurrentSkillGroupLevel(SkillGroup::LoopShot);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->index, 0);
  EXPECT_FLOAT_EQ(level->loopParams->chanceToUse, 15.0f);
  PlayerCareer::instance().GetStageScore("SI-loop2").stars = 1;
  EXPECT_FLOAT_EQ(skills->CurrentSkillGroupLevel(SkillGroup::LoopShot)->loopParams->chanceToUse, 30.0f);
  // Item stars count toward the player's star total.
  EXPECT_EQ(PlayerCareer::instance().TotalNumberOfStars(), 3);
}

TEST_F(PlayerSkillItemsTest, TheCompletionShareResetsLostRuns) {
  // Leaves loop1 and loop2 as the two items that count, each worth a half.
  skills->skills[2].isEnabled = false;
  EXPECT_FLOAT_EQ(skills->PercentPassed(), 0.0f);
  PlayerCareer::StageProgress run = skills->skills[0].progress();
  run.stage().playedGames = 1;
  run.stage().wonGames = 1;
  // 1 of 2 further substages played: a half of one of two enabled items.
  EXPECT_FLOAT_EQ(skills->PercentPassed(), 0.25f);
  run.stage().playedGames = 2;  // a substage started and not won: lost, reset to substage 0
  // Asking for the share is itself what resets the lost run: playedGames is 2 before this call and
  // 0 after it.
  EXPECT_FLOAT_EQ(skills->PercentPassed(), 0.0f);
  EXPECT_EQ(run.stage().playedGames, 0);
  // The disabled single-substage item adds its fraction (1 once passed) but is not counted.
  PlayerCareer::instance().GetStageScore("SI-serve").stars = 1;
  EXPECT_FLOAT_EQ(skills->PercentPassed(), 0.5f);
}

}  // namespace
