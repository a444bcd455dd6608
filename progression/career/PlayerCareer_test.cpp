/*
 * Checks how the career loads, changes and saves its two records, the stage scores and the stage
 * runs. The tests write files with ProtoIO or raw bytes, call ReloadModels and compare the records
 * held by the PlayerCareer singleton. That singleton outlives a single test, so the tests begin
 * with a reload from the fixture's directory. Lookups change the records in memory only, while
 * Save, Reset and MakeSane also write them.
 */
#include "progression/career/PlayerCareer.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "progression/testing/LevelCurveForTests.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/CareerProgressDAO.h"
#include "save/records/CareerScoreDAO.h"
#include "save/records/SideQuestsDAO.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"
#include "save/sync/ZbFileIOCloudSync.h"

namespace {

constexpr auto Score = StageScoreWithStars;

class PlayerCareerTest : public SavedPlayerTest {};

TEST_F(PlayerCareerTest, WithoutAFileTheCareerIsNewAndNothingIsWritten) {
  PlayerCareer& career = PlayerCareer::instance();
  career.ReloadModels();
  EXPECT_EQ(career.TotalNumberOfStars(), 0);
  EXPECT_EQ(career.maxStageReached, 0);
  EXPECT_TRUE(career.scoreDAO.stageScores.empty());
  // Loading must not create the file: a career without progress leaves the disk as it was.
  EXPECT_FALSE(std::filesystem::exists(dir.File(PlayerCareer::scoreFilename)));
}

TEST_F(PlayerCareerTest, TotalCountsCareerSkillItemAndUnknownStages) {
  CareerScoreDAO saved;
  // The names need not match a stage of the career asset; the total just adds the stars: 3 + 2 + 1
  // + 0 = 6.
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
  // The total is worked out again from the list: the second score went from 2 to 3, so 6 becomes
  // 7.
  EXPECT_EQ(career.TotalNumberOfStars(), 7);
}

TEST_F(PlayerCareerTest, AnUnreadableFileGivesANewCareerAndStaysUntouched) {
  CareerScoreDAO saved;
  saved.stageScores = {Score("stage-1", 3)};
  ASSERT_TRUE(ProtoIO::SaveToFile(PlayerCareer::scoreFilename, saved));
  PlayerCareer& career = PlayerCareer::instance();
  career.ReloadModels();
  // A good career is loaded first, so the 0 below shows that a failed read drops the old record
  // instead of keeping it.
  ASSERT_EQ(career.TotalNumberOfStars(), 3);

  { std::ofstream(dir.File(PlayerCareer::scoreFilename), std::ios::binary) << "\x0A\xFF\xFF"; }
  // The stream above is a temporary and closes with its statement, so the three bytes are on disk
  // before this reload.
  career.ReloadModels();
  EXPECT_EQ(career.TotalNumberOfStars(), 0);
  EXPECT_EQ(career.maxStageReached, 0);
  // Kept aside as it was, so no new career is written over it.
  EXPECT_EQ(std::filesystem::file_size(dir.File(std::string(PlayerCareer::scoreFilename) + ".unreadable")), 3u);
}

// Hands the cloud-marked saves to the local store and notes their names.
class NotingStore : public ZbFileIO {
 public:
  std::vector<std::string> written;
  // The name is noted before the write, and the caller gets the local store's own result. The
  // using line below keeps the other Write overloads of the base class visible, which this
  // override would hide.
  bool Write(const std::string& path, const std::vector<uint8_t>& bytes) override {
    written.push_back(path);
    return ZbFileIO::instance().Write(path, bytes);
  }
  using ZbFileIO::Write;
};

// Makes the given store the default one of the cloud sync. It holds a plain reference, so the
// store must outlive it.
class NotingFacade : public ZbFileIOCloudSync {
 public:
  explicit NotingFacade(ZbFileIO& store) : store_(store) {}
  ZbFileIO& GetDefaultFileIO() override { return store_; }

 private:
  ZbFileIO& store_;
};

TEST_F(PlayerCareerTest, SaveWritesScoresThenProgressToTheCloudMarkedStoreAndReloadReadsThemBack) {
  PlayerCareer& career = PlayerCareer::instance();
  career.ReloadModels();
  career.GetStageScore("stage-1").stars = 2;
  career.maxStageReached = 3;
  career.scoreDAO.sideQuestsDAO.emplace().sideQuests.emplace_back().sideQuestId = "";
  auto progress = career.GetStageProgress("stage-1");
  progress.stage().playedGames = 2;
  progress.stage().lastPlayedTime = 637'000'000'000'000'000;
  // Creates sub-stages 0 and 1 and gives the second a score with default content. Such a score
  // must come back as present, not as missing.
  progress.GetSubStageProgress(1).p1Score.emplace();
  // Both records are copied by value, because the originals are cleared before the reload.
  const CareerScoreDAO scores = career.scoreDAO;
  const CareerProgressDAO runs = career.progressDAO;

  NotingStore store;
  auto facade = engine::GameObject::Create("facade")->AddComponent<NotingFacade>(store);
  ZbFileIOCloudSync::SetInstance(facade);
  career.Save();
  // The facade refers to the local store, so it is taken out of use while that store still exists.
  ZbFileIOCloudSync::SetInstance({});
  // Compares names, order and count at once: the scores go first, and each file is written a
  // single time.
  EXPECT_EQ(store.written, (std::vector<std::string>{PlayerCareer::scoreFilename, PlayerCareer::progressFilename}));

  // With the records emptied, whatever the checks find after the reload must come from the files.
  career.scoreDAO = {};
  career.progressDAO = {};
  career.ReloadModels();
  EXPECT_EQ(career.scoreDAO, scores);
  EXPECT_EQ(career.progressDAO, runs);
  EXPECT_TRUE(career.progressDAO.stageProgress[0].subStages[1].p1Score.has_value());
  EXPECT_EQ(career.TotalNumberOfStars(), 2);
  EXPECT_EQ(career.maxStageReached, 3);
}

TEST_F(PlayerCareerTest, AnUnreadableProgressFileGivesNewRunsAndKeepsTheScores) {
  CareerScoreDAO saved;
  saved.stageScores = {Score("stage-1", 3)};
  ASSERT_TRUE(ProtoIO::SaveToFile(PlayerCareer::scoreFilename, saved));
  { std::ofstream(dir.File(PlayerCareer::progressFilename), std::ios::binary) << "\x0A\x05\x08"; }
  PlayerCareer& career = PlayerCareer::instance();
  career.ReloadModels();
  // The two files are read independently, so a broken run file costs the runs but not the 3 stars.
  EXPECT_EQ(career.TotalNumberOfStars(), 3);
  EXPECT_TRUE(career.progressDAO.stageProgress.empty());
}

TEST_F(PlayerCareerTest, LookupsFindTheFirstOfANameOrAppendOneWithoutSaving) {
  PlayerCareer& career = PlayerCareer::instance();
  career.ReloadModels();
  career.scoreDAO.stageScores = {Score("a", 1), Score("b", 2), Score("a", 3)};
  // Two entries are named a, and the earlier one with 1 star wins over the later one with 3.
  EXPECT_EQ(career.GetStageScore("a").stars, 1);
  EXPECT_EQ(career.GetStageScore("new").stars, 0);
  // Looking up an unknown name adds an entry with 0 stars at the end, here at index 3.
  ASSERT_EQ(career.scoreDAO.stageScores.size(), 4u);
  EXPECT_EQ(career.scoreDAO.stageScores[3].name, std::optional<std::string>("new"));

  // A wrapper keeps to its stage while later lookups grow the list.
  auto first = career.GetStageProgress("s1");
  first.stage().wonGames = 1;
  // Twenty more entries can make the list move in memory, so the wrapper must not depend on where
  // its stage first lay.
  for (int i = 0; i < 20; ++i) career.GetStageProgress("other-" + std::to_string(i));
  EXPECT_EQ(first.stage().wonGames, 1);
  EXPECT_EQ(career.progressDAO.stageProgress.size(), 21u);

  // Sub-stages are made up to the one asked for.
  auto& third = first.GetSubStageProgress(2);
  third.opponentScore = 3;
  ASSERT_EQ(first.stage().subStages.size(), 3u);
  EXPECT_EQ(first.stage().subStages[2].opponentScore, 3);
  // This entry exists already, so the lookup leaves the size at 3.
  EXPECT_EQ(first.GetSubStageProgress(0), CareerProgressDAO::SubStage{});
  EXPECT_EQ(first.stage().subStages.size(), 3u);

  EXPECT_FALSE(std::filesystem::exists(dir.File(PlayerCareer::scoreFilename)));
  EXPECT_FALSE(std::filesystem::exists(dir.File(PlayerCareer::progressFilename)));
}

TEST_F(PlayerCareerTest, ResetAndMakeSaneBringTheRunToAPlayableSubStageAndSave) {
  // An empty subStages means that the number of sub-stages is not known, while 0 means that there
  // are none; both leave the run without an upper bound.
  struct Case {
    int played, won;
    std::optional<int> subStages;
    int playedAfter, wonAfter;
  };
  // More games played than won means a lost run, so 2/1 becomes 0/0. With 1/2 played is raised to
  // 2. With 3/3 and three sub-stages the index 3 lies past the last one, so both values go down to
  // 2.
  const Case cases[] = {
      {2, 1, 3, 0, 0},             // lost: the run starts again
      {1, 2, 3, 2, 2},             // played catches up with won
      {3, 3, 3, 2, 2},             // a completed run points at the last sub-stage
      {3, 3, std::nullopt, 3, 3},  // without a definition only the first two rules apply
      {5, 1, std::nullopt, 0, 0},
      {0, 4, 0, 4, 4},  // no sub-stages: no bound
  };
  PlayerCareer& career = PlayerCareer::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.played << "/" << c.won);
    // Without the old file the reload starts with no runs, and a file found after MakeSane must
    // have been written by it.
    std::filesystem::remove(dir.File(PlayerCareer::progressFilename));
    career.ReloadModels();
    auto progress = career.GetStageProgress("stage");
    progress.stage().playedGames = c.played;
    progress.stage().wonGames = c.won;
    // Takes the number of sub-stages from the caller, as the saved run does not hold it.
    progress.MakeSane(c.subStages);
    EXPECT_EQ(progress.stage().playedGames, c.playedAfter);
    EXPECT_EQ(progress.stage().wonGames, c.wonAfter);
    EXPECT_FALSE(progress.isLost());
    std::optional<CareerProgressDAO> saved;
    ASSERT_TRUE(ProtoIO::LoadFromFile(PlayerCareer::progressFilename, ZbFileIO::instance(), saved));
    EXPECT_EQ(*saved, career.progressDAO);
  }

  // Reset keeps the best stars, the most won and the time stamp.
  auto progress = career.GetStageProgress("stage");
  // The reference stays good because no further stage is added below; new sub-stages only grow the
  // list inside this one.
  auto& s = progress.stage();
  s.playedGames = 3;
  s.wonGames = 2;
  s.maxWonGames = 2;
  s.lastPlayedTime = 99;
  progress.GetSubStageProgress(1).playerScore = 2;
  progress.GetSubStageProgress(1).opponentScore = 3;
  // Indexes count from 0: with two games won, sub-stage 1 is behind the player and sub-stage 2 is
  // the one to play.
  EXPECT_TRUE(progress.IsPassed(1));
  EXPECT_TRUE(progress.IsActive(2));
  EXPECT_TRUE(progress.IsMaxWon(2));
  EXPECT_TRUE(progress.IsWon(2));
  progress.Reset();
  EXPECT_EQ(s.playedGames, 0);
  EXPECT_EQ(s.wonGames, 0);
  EXPECT_EQ(s.maxWonGames, 2);
  EXPECT_EQ(s.lastPlayedTime, 99);
  // Only playerScore belongs to the run and is cleared; opponentScore holds the best stars and
  // stays at 3.
  EXPECT_EQ(s.subStages[1].playerScore, 0);
  EXPECT_EQ(s.subStages[1].opponentScore, 3);
  // With no game won, only sub-stage 0 can be played, so the one after it is locked again.
  EXPECT_TRUE(progress.IsLocked(1));
  std::optional<CareerProgressDAO> saved;
  ASSERT_TRUE(ProtoIO::LoadFromFile(PlayerCareer::progressFilename, ZbFileIO::instance(), saved));
  // The 3 was set after the last MakeSane, so its presence in the file shows that Reset saves by
  // itself.
  EXPECT_EQ(saved->stageProgress[0].subStages[1].opponentScore, 3);
}

}  // namespace
