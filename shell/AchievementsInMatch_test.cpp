/*
 * Plays seeded headless matches until the autopilot takes one, then checks that the win is counted
 * on the "Winner" achievement and announced by the match scene's pop-up. The second half loads the
 * menu on the same settings and controller instances, so the progress it lists comes from the
 * match just played. Those instances live in process-wide singletons, which is why the fixture
 * resets them around the test and the test resets them again before each seed.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/achievements/GameplayAchievementsLayer.h"
#include "progression/achievements/ZbStoryAchivementsController.h"
#include "save/records/PlayerModel.h"
#include "shell/GameScenes.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/MenuScene.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "ui/Label.h"
#include "ui/Widget.h"

namespace {

using engine::CommandLine;
using engine::Ref;

// A played match reaches an achievement stage: the match scene's pop-up announces it, and the
// menu's achievements list shows the progress.
class AchievementsInMatchTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    CommandLine::Clear();
  }
  // Leaves the command line alone, so the callers that set options clear it themselves.
  static void Reset() {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    ZbStoryAchivementsController::ResetInstance();
    MatchParameters::InitParameters(nullptr);
    MenuParameters::InitParameters(nullptr);
  }
  // Gives null when there is no controller or no achievement of that name. The pointer belongs to
  // the controller, so look it up again after a Reset().
  static GameplayAchievement* Named(const std::string& name) {
    const auto controller = ZbStoryAchivementsController::instance();
    for (size_t i = 0; controller && i < controller->achievements.size(); ++i) {
      if (GameplayAchievement* a = controller->AchievementAt(i); a && a->name == name) return a;
    }
    return nullptr;
  }

  // Built before SetUp() and destroyed after TearDown(), so the directory exists during both
  // resets.
  TempDataDir dir;
};

TEST_F(AchievementsInMatchTest, AWonMatchAnnouncesItsStageAndTheListShowsIt) {
  // Short matches on the autopilot against the weakest opponent, until one is won.
  bool won = false;
  for (int seed = 1; seed <= 12 && !won; ++seed) {
    Reset();
    CommandLine::Clear();
    CommandLine::Set("match", std::string());
    CommandLine::Set("opponent", std::string("0"));
    CommandLine::Set("points", std::string("3"));
    CommandLine::Set("autopilot", std::string("1"));
    // Seeded before the scene is loaded, so that random draws made while it is built also follow
    // from the seed.
    engine::Random::InitState(seed);
    HeadlessMatch::Register();
    engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
    const Ref<MatchReport> report = engine::Object::FindObjectOfType<MatchReport>();
    ASSERT_TRUE(report);
    report->quitWhenDone = false;
    // Stops after 36,000 steps, so a match that never ends fails at the next assertion instead of
    // hanging the run.
    for (int frame = 0; frame < 60 * 600 && !report->finished; ++frame) engine::Runtime::Step();
    ASSERT_TRUE(report->finished);
    // Index 0 is taken as the autopilot's side; equal points do not count as a win.
    won = report->pointsWon[0] > report->pointsWon[1];
    if (!won) {
      // A lost match counts no win.
      GameplayAchievement* winner = Named("Winner");
      ASSERT_TRUE(winner);
      EXPECT_EQ(winner->model->scoreAchieved, 0);
    }
  }
  ASSERT_TRUE(won) << "the autopilot wins one of the short matches";

  // Found afresh, since each pass of the loop reset the controller. The pointer is read again at
  // the very end, so nothing from here on may call Reset().
  GameplayAchievement* winner = Named("Winner");
  ASSERT_TRUE(winner);
  EXPECT_EQ(winner->model->scoreAchieved, 1);
  const Ref<GameplayAchievementPopUp> popup = engine::Object::FindObjectOfType<GameplayAchievementPopUp>();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(popup->isShowing());
  EXPECT_TRUE(popup->popupContainer->activeSelf());
  EXPECT_EQ(popup->title->text(), "Winner");
  EXPECT_EQ(popup->totalAchieved->text(), "1/4");

  // The menu's list shows the win (the scene change cut the announcement short, so the list
  // announces it again).
  PlayerModel& model = ZbPlayerSettings::instance().Model();
  // Changed and saved before the menu scene loads, so the menu starts with a player who has
  // already seen its tutorial.
  model.shownMainMenuTutorial = true;
  model.version = 1;
  ZbPlayerSettings::instance().Save();
  GameScenes::Register();
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  const Ref<TableTennisMainNavigation> navigation = TableTennisMainNavigation::instance();
  ASSERT_TRUE(navigation);
  engine::Runtime::Step();
  const auto button = engine::GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" +
                                               MenuScene::kMainMenu + "/Achievements");
  ASSERT_TRUE(button);
  const engine::Rect r = button->GetComponent<ui::Widget>()->screenRect();
  // The middle of the button: a rectangle at (100, 40) sized 200 by 80 gives (200, 80).
  const engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  // Press and release are each followed by a step, so they fall in different frames.
  engine::InputInjector::Touch(0, at, engine::TouchPhase::Began);
  engine::Runtime::Step();
  engine::InputInjector::Touch(0, at, engine::TouchPhase::Ended);
  engine::Runtime::Step();
  ASSERT_EQ(navigation->TopLayer()->name(), MenuScene::kAchievements);
  const Ref<GameplayAchievementsLayer> list = navigation->TopLayer()->GetComponent<GameplayAchievementsLayer>();
  ASSERT_TRUE(list);
  ASSERT_FALSE(list->buttons.empty());
  EXPECT_EQ(list->buttons[0]->title->text(), "Winner");
  EXPECT_EQ(list->buttons[0]->totalAchieved->text(), "1/4");
  // Looked up again because the one found earlier belonged to the match scene.
  const Ref<GameplayAchievementPopUp> menuPopup = engine::Object::FindObjectOfType<GameplayAchievementPopUp>();
  ASSERT_TRUE(menuPopup);
  EXPECT_TRUE(menuPopup->isShowing());
  // 360 steps of a sixtieth of a second make six seconds of game time; the stage is expected to be
  // marked as reported by then.
  for (int i = 0; i < 60 * 6; ++i) engine::Runtime::Step(1.0f / 60.0f);
  EXPECT_EQ(winner->model->stageReported, 1);
}

}  // namespace
