/*
 * Checks how PlayerSkills reads its levels and what it reports before anything is passed. The
 * fixture points the resource root at a temporary folder, where a test writes its own asset before
 * the first call to instance(); the last test runs without the fixture and reads the real asset.
 */
#include "progression/challenges/PlayerSkills.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/testing/EngineTest.h"
#include "match/shot/LoopParams.h"

namespace {

namespace fs = std::filesystem;
using SkillGroup = PlayerSkills::SkillGroup;

class PlayerSkillsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test processes running at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("tt-player-skills-" + std::to_string(::getpid()));
    fs::create_directories(root_);
    engine::Resources::SetRoot(root_.string());
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Resources::SetRoot("");
    std::error_code error;
    // The overload with an error code does not throw for a file system error, so a failed cleanup
    // does not fail the test.
    fs::remove_all(root_, error);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // instance() reads it.
  void WriteAsset(const std::string& text) { std::ofstream(root_ / "PlayerSkills.json") << text; }
  fs::path root_;
};

TEST_F(PlayerSkillsTest, LevelsLoadWithTheirLoopParametersOrNone) {
  WriteAsset(R"({"skillLevels": [
    {"skillGroup": 1, "index": 2, "loopParams": {"chanceToUse": 40, "greatShotsTillLoop": 3}},
    {"skillGroup": 0, "index": 1, "loopParams": null},
    {}
  ]})");
  auto skills = PlayerSkills::instance();
  ASSERT_NE(skills, nullptr);
  ASSERT_EQ(skills->skillLevels.size(), 3u);

  const auto& loop = skills->skillLevels[0];
  EXPECT_EQ(loop.skillGroup, SkillGroup::LoopShot);
  EXPECT_EQ(loop.index, 2);
  ASSERT_NE(loop.loopParams, nullptr);
  EXPECT_FLOAT_EQ(loop.loopParams->chanceToUse, 40.0f);
  EXPECT_EQ(loop.loopParams->greatShotsTillLoop, 3);
  // Keys the level leaves out keep the loop defaults.
  EXPECT_FALSE(loop.loopParams->useAttackPointMult);
  EXPECT_FLOAT_EQ(loop.loopParams->attackPointMult, 1.0f);

  EXPECT_EQ(skills->skillLevels[1].skillGroup, SkillGroup::SidespinServe);
  EXPECT_EQ(skills->skillLevels[1].loopParams, nullptr);
  EXPECT_EQ(skills->skillLevels[2].skillGroup, SkillGroup::SidespinServe);
  EXPECT_EQ(skills->skillLevels[2].index, 0);
  EXPECT_EQ(skills->skillLevels[2].loopParams, nullptr);
}

TEST_F(PlayerSkillsTest, NoGroupHasALevelWhileNothingIsPassed) {
  WriteAsset(R"({"skillLevels": [{"skillGroup": 1, "index": 0, "loopParams": {"chanceToUse": 40}}]})");
  auto skills = PlayerSkills::instance();
  ASSERT_NE(skills, nullptr);
  // The asset does have a loop-shot level at index 0, but levels are reached through passed items
  // and this asset lists no items.
  for (SkillGroup group : {SkillGroup::SidespinServe, SkillGroup::LoopShot}) {
    EXPECT_EQ(skills->CurrentSkillGroupLevel(group), nullptr) << static_cast<int>(group);
  }
}

// Uses plain TEST so that the root is not redirected to the temporary folder.
TEST(PlayerSkillsAssetTest, ShippedAssetHasLoopShotLevels) {
  engine::Runtime::Reset();
  auto skills = PlayerSkills::instance();
  ASSERT_NE(skills, nullptr);
  bool hasLoopLevel = false;
  for (const auto& level : skills->skillLevels) {
    if (level.skillGroup == SkillGroup::LoopShot && level.loopParams) hasLoopLevel = true;
  }
  EXPECT_TRUE(hasLoopLevel);
  engine::Runtime::Reset();
}

}  // namespace
