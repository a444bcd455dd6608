#include "progression/PlayerCareer.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "progression/testing/LevelCurveForTests.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/CareerScoreDAO.h"
#include "save/store/ProtoIO.h"

namespace {

constexpr auto Score = StageScoreWithStars;

class PlayerCareerTest : public SavedPlayerTest {};

TEST_F(PlayerCareerTest, WithoutAFileTheCareerIsNewAndNothingIsWritten) {
  PlayerCareer& career = PlayerCareer::instance();
  career.ReloadModels();
  EXPECT_EQ(career.TotalNumberOfStars(), 0);
  EXPECT_EQ(career.maxStageReached, 0);
  EXPECT_TRUE(career.scoreDAO.stageScores.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.File(PlayerCareer::scoreFilename)));
}

TEST_F(PlayerCareerTest, TotalCountsCareerSkillItemAndUnknownStages) {
  CareerScoreDAO saved;
  saved.stageScores = {Score("stage-1", 3), Score("SI-loop", 2), Score("retired-stage", 1), Score("stage-2", 0)};
  saved.maxStageReached = 4;
  ASSERT_TRUE(ProtoIO::SaveToFile(PlayerCareer::scoreFilename, saved));

  PlayerCareer& career = PlayerCareer::instance();
  career.ReloadModels();
  EXPECT_EQ(career.TotalNumberOfStars(), 6);
  EXPECT_EQ(career.maxStageReached, 4);

  // The furthest stage is the score record's own member.
  career.maxStageReached = 5;
  EXPECT_EQ(career.scoreDAO.maxStageReached, 5);
  // A change of the stars shows in the next total.
  career.scoreDAO.stageScores[1].stars = 3;
  EXPECT_EQ(career.TotalNumberOfStars(), 7);
}

TEST_F(PlayerCareerTest, AnUnreadableFileGivesANewCareerAndStaysUntouched) {
  CareerScoreDAO saved;
  saved.stageScores = {Score("stage-1", 3)};
  ASSERT_TRUE(ProtoIO::SaveToFile(PlayerCareer::scoreFilename, saved));
  PlayerCareer& career = PlayerCareer::instance();
  career.ReloadModels();
  ASSERT_EQ(career.TotalNumberOfStars(), 3);

  { std::ofstream(dir.File(PlayerCareer::scoreFilename), std::ios::binary) << "\x0A\xFF\xFF"; }
  career.ReloadModels();
  EXPECT_EQ(career.TotalNumberOfStars(), 0);
  EXPECT_EQ(career.maxStageReached, 0);
  EXPECT_EQ(std::filesystem::file_size(dir.File(PlayerCareer::scoreFilename)), 3u);
}

}  // namespace
