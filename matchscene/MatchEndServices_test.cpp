/*
 * Checks the default match-end services against a saved player, a test level curve and local
 * platform backends. The first tests call the services directly and look at the saved file, the
 * wallet's effect and the reports. The last one plays a whole match end through the seam, with
 * stars won halfway, to show that the level is read both before and after the rewards.
 */
#include "matchscene/MatchEndServices.h"

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/Log.h"
#include "match/setup/MenuParameters.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"
#include "matchscene/testing/MatchTestKit.h"
#include "platform/Analytics.h"
#include "platform/local/LocalGameCenter.h"
#include "platform/testing/LocalBackends.h"
#include "presentation/screens/MultiplayerGameDone.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/testing/LevelCurveForTests.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "save/records/ProtoSerializer.h"
#include "save/store/ProtoIO.h"

namespace {

constexpr auto Score = StageScoreWithStars;

class MatchEndServicesTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    // The career is a singleton that outlives a test, so it is read again once the fresh saved
    // player is in place, and again on the way out.
    PlayerCareer::instance().ReloadModels();
  }
  void TearDown() override {
    PlayerCareer::instance().ReloadModels();
    SavedPlayerTest::TearDown();
  }
  // The default implementation itself, called without going through the seam.
  MatchEndServices services;
};

TEST_F(MatchEndServicesTest, TheMatchEndMarksTheTutorialShownInTheSavedPlayer) {
  EXPECT_FALSE(ZbPlayerSettings::instance().Model().shownTutorial);
  services.MarkTutorialShown();
  std::optional<PlayerModel> saved;
  // Reads the player file back from the store, since the model in memory would show the flag even
  // if nothing had been saved.
  ASSERT_TRUE(ProtoIO::LoadFromFileLocal("player.bytes", saved));
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(saved->shownTutorial);
}

TEST_F(MatchEndServicesTest, ExperienceComesFromTheLevelAssetAndCoinsGoThroughTheWallet) {
  EXPECT_GT(services.xpPerMatch(), 0);
  const int before = ZbPlayerSettings::instance().Model().coins;
  services.AddCoins(10);
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, before + 10);
  EXPECT_FALSE(services.hasShownTrainingTutorial());
}

TEST_F(MatchEndServicesTest, LevelIsTheSavedPlayersAndReportsReachAnalyticsAndTheGamesPlatform) {
  UseTestLevelCurve();
  // Three and two stars make five, which the test curve reads as level 1 and half of the way to
  // level 2.
  PlayerCareer::instance().scoreDAO.stageScores = {Score("stage-1", 3), Score("SI-serve", 2)};
  EXPECT_EQ(services.levelIndex(), 1);
  EXPECT_FLOAT_EQ(ZbPlayerSettings::instance().LevelProgress(), 0.5f);
  EXPECT_FLOAT_EQ(services.levelProgress(), 1.5f);  // the result screen shows level 1, half way
  EXPECT_EQ(services.levelName(), "Pro");

  services.ReportNewLevel(2);
  ASSERT_TRUE(Analytics::instance());
  EXPECT_EQ(Analytics::instance()->composedEvents().back(), "User:Share:Level:2");

  ZbPlayerSettings::instance().Model().score = 420;
  services.ReportScore();
  ASSERT_NE(LocalGameCenterInUse(), nullptr);
  EXPECT_EQ(LocalGameCenterInUse()->lastReportedScore(), 420);
}

// Two stand-in players, nothing else.
class TwoPlayerGameType : public TableTennisGameTypeBase {
 public:
  // The human plays on side -1 and the opponent on side 1; the match's end needs both but no rules
  // of play.
  void Init(engine::Ref<TableTennisMatchController> m, std::shared_ptr<MatchParameters::MatchParams> p) override {
    TableTennisGameTypeBase::Init(m, p);
    m->CreateHumanPlayer(-1, true);
    m->CreateOpponentPlayer(1, true);
  }
};

// The saved player's services, with career stars won while the match pays its coins and no
// scene load at the end.
class StarsWhilePayingServices : public MatchEndServices {
 public:
  void AddCoins(int amount) override {
    MatchEndServices::AddCoins(amount);
    // Paying the coins is the moment the player's stars change, so a level read before it differs
    // from one read after it.
    PlayerCareer::instance().scoreDAO.stageScores.push_back(Score("stage-2", 3));
  }
  // Does nothing, so the result screen stays in the scene for the test to look at.
  void LoadMain() override {}
};

TEST_F(MatchEndServicesTest, TheEndOfAMatchShowsAndReportsTheSavedPlayersLevelBeforeAndAfter) {
  engine::LogCapture log;
  UseTestLevelCurve();
  // Starts with two stars, which is level 0 and two thirds; the three won during payment bring the
  // total to five and the level to 1.5.
  PlayerCareer::instance().scoreDAO.stageScores = {Score("stage-1", 2)};
  ZbPlayerSettings::instance().Model().score = 77;
  match_testing::FreshMatchParams();
  MenuParameters::InitParameters(std::make_shared<MenuParameters::MenuParams>());
  // Must be in the seam before the match ends, as the match takes its services from there.
  Seam<MatchEndServices>::Emplace<StarsWhilePayingServices>();

  match_testing::MatchScene scene = match_testing::BuildMatchScene(true);
  auto gameType = match_testing::AddGameType<TwoPlayerGameType>(scene, MatchType::SinglePlayer);
  scene.starter->StartMatch(MatchType::SinglePlayer, gameType);
  ASSERT_TRUE(scene.match());
  scene.match()->OnGameWon(true);
  // The default services can go back now: the checks below read what the result screen has already
  // been given.
  Seam<MatchEndServices>::Emplace();

  ASSERT_TRUE(scene.gameDone->gameObject()->activeSelf());
  const MultiplayerGameDone::GameParams& shown = scene.gameDone->p;
  EXPECT_EQ(shown.prevLevelName, "Rookie");
  EXPECT_EQ(shown.newLevelName, "Pro");
  EXPECT_FLOAT_EQ(shown.prevLevel, 2.0f / 3);
  EXPECT_FLOAT_EQ(shown.currentLevel, 1.5f);  // a crossed level reads as a rise, not as 0.67 -> 0.5
  ASSERT_TRUE(Analytics::instance());
  // Compares the whole list, so a second report of the level, or any other event, fails the test.
  EXPECT_EQ(Analytics::instance()->composedEvents(), (std::vector<std::string>{"User:Share:Level:1"}));
  EXPECT_TRUE(log.Has("score report"));
  ASSERT_NE(LocalGameCenterInUse(), nullptr);
  // The score is reported as it stands in the saved model; the stars won on the way don't alter
  // it.
  EXPECT_EQ(LocalGameCenterInUse()->lastReportedScore(), 77);
}

}  // namespace
