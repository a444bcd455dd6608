#include "progression/character/RemoteStats.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "progression/character/LevelSystem.h"

namespace {

using SkillType = RemoteStats::SkillType;

class RemoteStatsTest : public engine::testing::EngineTest {};

// The opponent's skills from its intro: a listed skill at its level on the curve, one the intro
// leaves out at level 0, and the racket and speed skills from the sent visual speeds.
TEST_F(RemoteStatsTest, AListedSkillTakesItsLevelAndAnUnlistedOneCountsAsLevelZero) {
  const auto levels = LevelSystem::instance();
  ASSERT_TRUE(levels);
  SkillLevel attack;
  attack.skillTypeInt = static_cast<int32_t>(SkillType::Attack);
  attack.level = 7;
  const RemoteStats remote({attack}, 0.6f, "no-such-racket");

  const auto valueAt = [&](SkillType type, float level) {
    const LevelSystem::LevelInfo info = levels->GetSkillLevelInfo(type, level);
    return static_cast<float>(info.levelIndex) + info.subLevelProgress;
  };
  EXPECT_FLOAT_EQ(remote.DoGetSkillValue(SkillType::Attack), valueAt(SkillType::Attack, 7));
  const SkillLevel missing = remote.GetOrAddSkill(SkillType::Defence);
  EXPECT_EQ(missing.level, 0.0f);
  EXPECT_EQ(missing.skillTypeInt, static_cast<int32_t>(SkillType::Defence));
  EXPECT_FLOAT_EQ(remote.DoGetSkillValue(SkillType::Defence), valueAt(SkillType::Defence, 0));
  EXPECT_EQ(remote.skills.size(), 1u) << "an unlisted skill is not added";

  EXPECT_FLOAT_EQ(remote.DoGetSkillValue(SkillType::Speed), 0.6f);
  // A racket the catalogue does not hold has no visual speed.
  EXPECT_FLOAT_EQ(remote.DoGetSkillValue(SkillType::Racket), 0.0f);
}

}  // namespace
