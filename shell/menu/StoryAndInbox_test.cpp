#include <string>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "match/setup/MenuParameters.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/achievements/AchivementsLayer.h"
#include "progression/achievements/ZbStoryAchivementBase.h"
#include "progression/character/MoodConfig.h"
#include "progression/character/PlayerMood.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/testing/CareerProgressEventsForTests.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/AchievementRecords.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/dialogs/UIDialog.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "social/profile/MessageDisplayController.h"
#include "social/profile/MoodDisplayController.h"
#include "social/profile/PlayerSettingsLayer.h"
#include "social/profile/StoryActor.h"
#include "social/profile/StoryDialogController.h"
#include "social/profile/TableTennisRateCaller.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/UIInput.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The menu scene's story dialogue (from the story list's rows), inbox, mood and rating prompt.
class StoryAndInboxTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    model.shownMainMenuTutorial = true;
    model.version = 1;
    ZbPlayerSettings::instance().Save();
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    navigation = TableTennisMainNavigation::instance();
  }
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    SavedPlayerTest::TearDown();
  }
  static Ref<GameObject> Find(const std::string& path) {
    // Hidden screens too: found from the scene's root.
    auto root = GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI");
    auto found = root ? root->transform()->Find(path) : Ref<engine::Transform>();
    EXPECT_TRUE(found) << path;
    return found ? found->gameObject() : Ref<GameObject>();
  }
  std::string Top() const { return navigation->TopLayer() ? navigation->TopLayer()->name() : ""; }

  Ref<TableTennisMainNavigation> navigation;
};

TEST_F(StoryAndInboxTest, AStoryRowOpensItsConversationInTheMenu) {
  auto list = Find("StoryAchievements");
  ASSERT_TRUE(list);
  auto row = list->GetComponentInChildren<AchivementListButton>(true);
  ASSERT_TRUE(row);
  AchivementDAO record;
  GenericAchivement story;
  story.model = &record;
  story.index = 0;
  story.name = "First steps";
  row->Init(story, list->GetComponent<AchivementsLayer>(), 0);
  row->OnClick();
  ASSERT_EQ(Top(), "StoryDialog");
  EXPECT_TRUE(story.isReported());
  auto dialog = Find("StoryDialog")->GetComponent<StoryDialogController>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->lookedAtParts, 1);
  ASSERT_TRUE(dialog->storyActor);
  auto panel = dialog->storyActor->gameObject()->GetComponent<StoryActor>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->name->text(), "Coach Mara");
  dialog->OnSkip();
  // The achievement's banner closes the screen.
  auto banner = Find("AchievementDialog")->GetComponent<AchivementDialogUI>();
  ASSERT_TRUE(banner);
  banner->OnButtonClick();
  EXPECT_NE(Top(), "StoryDialog");
}

TEST_F(StoryAndInboxTest, AfterTheStorysNameAndFlagLineTheSettingsScreenIsItsOwnAgain) {
  auto dialog = Find("StoryDialog")->GetComponent<StoryDialogController>();
  auto settings = Find("Settings")->GetComponent<PlayerSettingsLayer>();
  ASSERT_TRUE(dialog && settings);
  const std::string title = settings->title->text();
  AchivementDAO record;
  GenericAchivement story;
  story.model = &record;
  story.index = 0;  // the coach, then the name-and-flag line
  dialog->ShowWithAchivement(story, false, true);
  for (int line = 0; line < 2 && Top() != "Settings"; ++line) {
    for (int i = 0; i < 360; ++i) engine::Runtime::Step(1.0f / 60.0f);
    dialog->OnClick();
  }
  ASSERT_EQ(Top(), "Settings");
  EXPECT_NE(settings->title->text(), title);
  settings->input->SetValue("Bo");
  settings->OnDone();
  EXPECT_EQ(Top(), "StoryDialog");
  EXPECT_EQ(settings->title->text(), title);
  EXPECT_FALSE(settings->onDone);
  const int parts = dialog->lookedAtParts;
  // Opened again on its own, its Done runs nothing of the story.
  navigation->PushModal(settings->gameObject());
  settings->input->SetValue("Cy");
  settings->OnDone();
  EXPECT_EQ(dialog->lookedAtParts, parts);
  EXPECT_EQ(*dialog->blackboard()->GetValue("PlayerName"), "Bo");
  EXPECT_EQ(ZbPlayerSettings::instance().GetName(), "Cy");
}

TEST_F(StoryAndInboxTest, TheMainMenuHoldsTheInboxTheMoodAndTheRatingWatcher) {
  auto start = navigation->startLayer;
  ASSERT_TRUE(start->transform()->Find("Inbox"));
  EXPECT_TRUE(start->transform()->Find("Inbox")->gameObject()->GetComponent<MessageDisplayController>());
  ASSERT_TRUE(start->transform()->Find("Mood"));
  auto mood = start->transform()->Find("Mood")->gameObject()->GetComponent<MoodDisplayController>();
  ASSERT_TRUE(mood);
  mood->UpdateSprite();
  const float now = ZbPlayerSettings::instance().statsManager()->playerMood()->GetMood();
  EXPECT_EQ(mood->display->spriteName(), MoodConfig::instance()->GetSpriteForMood(now));
  EXPECT_FALSE(mood->display->spriteName().empty());
  // Its button explains how to raise the mood.
  mood->OnClickExplanation();
  ASSERT_TRUE(TableTennisDialog::instance());
  EXPECT_EQ(TableTennisDialog::instance()->headerLabel->text(), "Send gift?");
  TableTennisDialog::instance()->OnOk();
  EXPECT_NE(Top(), TableTennisDialog::instance()->dialogSceneObject->name());
  auto watcher = Find("RateCaller")->GetComponent<TableTennisRateCaller>();
  ASSERT_TRUE(watcher);
  EXPECT_EQ(watcher->rateDialogLayer, Find("RatePrompt"));
  EXPECT_GE(watcher->noShowLayers.size(), 3u);

  for (int i = 0; i < 5; ++i) CareerProgressEventsForTests::StageMatchStarted();
  for (int i = 0; i < 60; ++i) engine::Runtime::Step(0.1f);
  EXPECT_EQ(Top(), "RatePrompt");
}

// The older watcher stands beside the newer one, and neither opens its dialog over the other's.
TEST_F(StoryAndInboxTest, TheOlderRatingWatcherNeverAsksOverTheNewerPrompt) {
  auto older = Find("OlderRateCaller")->GetComponent<RateCaller>();
  auto watcher = Find("RateCaller")->GetComponent<TableTennisRateCaller>();
  ASSERT_TRUE(older && watcher);
  auto config = std::make_shared<ConfigBase>();
  config->canUseRate = true;
  ConfigBase::SetInstance(config);
  LocalSupportMenu* support = LocalSupportMenuInUse();
  ASSERT_NE(support, nullptr);
  support->SetNetworkConnected(true);
  ZbPlayerSettings::instance().Model().leagueGamesPlayed = 1;
  for (int i = 0; i < 5; ++i) CareerProgressEventsForTests::StageMatchStarted();
  // The menu's loading screen goes; the newer watcher is asked by hand only.
  watcher->delayBetweenChecks = 1e6f;
  for (int i = 0; i < 60; ++i) engine::Runtime::Step(0.1f);
  const std::string menu = Top();
  // The older dialog open: the newer watcher, whose prompt is due, waits.
  older->OnApplicationPause(false);
  ASSERT_TRUE(UIDialog::instance());
  ASSERT_EQ(navigation->TopLayer(), UIDialog::instance()->dialogSceneObject);
  const std::string dialog = Top();
  watcher->CheckIfNeedsToShowRate();
  EXPECT_EQ(Top(), dialog);
  // "Later" closes it; then the newer prompt opens.
  UIDialog::instance()->OnCancel();
  ASSERT_EQ(Top(), menu);
  watcher->CheckIfNeedsToShowRate();
  ASSERT_EQ(Top(), "RatePrompt");
  // And the older one does not ask over the newer prompt.
  older->OnApplicationPause(false);
  EXPECT_EQ(Top(), "RatePrompt");
  ConfigBase::SetInstance(nullptr);
}

}  // namespace
