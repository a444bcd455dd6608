/*
 * Tests when the rating prompt appears and what its answers leave behind in the save. The fixture
 * puts a menu layer on the navigation stack, builds the prompt and attaches a watcher that opens
 * it. Tests then raise career events, step frames and answer through the prompt's own methods.
 * They judge the outcome by the top layer and by the record read back from the file. The last test
 * covers the older watcher, which opens a dialog instead.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WallClock.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/testing/CareerProgressEventsForTests.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "save/records/SmallProgressRecords.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"
#include "screens/dialogs/UIDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "social/profile/RateLayerContoller.h"
#include "social/profile/RateSettings.h"
#include "social/profile/TableTennisRateCaller.h"
#include "ui/Label.h"

namespace {

using engine::GameObject;
using engine::Ref;

class RatePromptTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    // Sets the wall clock to a fixed instant, which lets the first test compare the saved
    // timestamp with the current ticks exactly.
    engine::WallClock::SetUtcTicks(engine::WallClock::kUnixEpochTicks +
                                   1'800'000'000LL * engine::WallClock::kTicksPerSecond);
    UseSettings(std::make_shared<RateSettings>());
    navigation = GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    menu = GameObject::Create("Menu");
    // The menu goes on the stack first, so closing a prompt has a layer to return to.
    navigation->Push(menu, true);
    root = GameObject::Create("Root");
    prompt = RateLayerContoller::Build(root, "RatePrompt");
    // Comes after the prompt is built, because the watcher is given the prompt's object as the
    // layer to open.
    MakeWatcher();
  }
  // Init runs on the new object before it becomes the shared instance. Passing a fresh
  // RateSettings acts as a restart, since only what was saved carries over.
  void UseSettings(std::shared_ptr<RateSettings> s) {
    settings = std::move(s);
    settings->Init();
    RateSettings::SetInstance(settings);
  }
  // A new stay in the menu: a new watcher.
  void MakeWatcher() {
    // The old watcher is destroyed first, so two of them never check at the same time.
    if (watcher) engine::Object::DestroyImmediate(watcher->gameObject());
    watcher = GameObject::Create("RateCaller")->AddComponent<TableTennisRateCaller>();
    watcher->rateDialogLayer = prompt->gameObject();
  }
  void StartStageMatches(int count) {
    for (int i = 0; i < count; ++i) CareerProgressEventsForTests::StageMatchStarted();
  }
  // Frames of real time, 0.1 s each.
  void Run(float seconds) {
    // The half-step margin absorbs float rounding in the running sum: Run(0.2f) takes steps at 0
    // and 0.1 and stops near 0.2, giving two frames.
    for (float t = 0; t < seconds - 0.05f; t += 0.1f) engine::Runtime::Step(0.1f);
  }
  bool Prompting() const { return navigation->TopLayer() == prompt->gameObject(); }
  // Reads the file rather than settings->model, so an assertion on it also shows that the change
  // was written. A failed load is reported and then replaced by a default record so the test can
  // go on.
  AppRateDAO Saved() const {
    std::optional<AppRateDAO> record;
    EXPECT_TRUE(ProtoIO::LoadFromFileCloudSync(RateSettings::RateFilename, record));
    return record.value_or(AppRateDAO{});
  }

  std::shared_ptr<RateSettings> settings;
  Ref<NavigationManager> navigation;
  Ref<GameObject> menu;
  Ref<GameObject> root;
  Ref<RateLayerContoller> prompt;
  Ref<TableTennisRateCaller> watcher;
};

TEST_F(RatePromptTest, TheFirstPromptComesOnTheCheckAfterTheFifthStageMatchStart) {
  Run(0.2f);  // the first frame checks at once
  StartStageMatches(4);
  Run(5.2f);
  EXPECT_FALSE(Prompting());
  StartStageMatches(1);
  // No frame has run since the fifth start, so the count must have been saved by the event itself
  // and not by the watcher's check.
  EXPECT_EQ(Saved().playerGamesSinceLastRate, 5);
  Run(5.2f);
  ASSERT_TRUE(Prompting());
  EXPECT_EQ(prompt->textLabel->text(), "Are you enjoying Vellmark?");
  EXPECT_EQ(prompt->yesLabel->text(), "Yes");
  EXPECT_EQ(prompt->noLabel->text(), "No");
  const AppRateDAO shown = Saved();
  EXPECT_EQ(shown.timesRateShown, 1);
  // Showing the prompt starts the count again, so the next threshold is measured from this
  // showing.
  EXPECT_EQ(shown.playerGamesSinceLastRate, 0);
  EXPECT_EQ(shown.timestampWhenAskedForRate, engine::WallClock::UtcNowTicks());
}

TEST_F(RatePromptTest, YesThenSupportUsEndsThePromptsForGood) {
  StartStageMatches(5);
  // Two frames are enough here because the new watcher checks on its first frame and the five
  // starts are already counted.
  Run(0.2f);
  ASSERT_TRUE(Prompting());
  prompt->OnYes();
  EXPECT_EQ(prompt->textLabel->text(), "Support this game by rating it on the store?");
  EXPECT_EQ(prompt->yesLabel->text(), "Support Us!");
  EXPECT_EQ(prompt->noLabel->text(), "Later");
  prompt->OnYes();
  EXPECT_FALSE(Prompting());
  EXPECT_TRUE(Saved().userRatedApp);
  EXPECT_TRUE(Saved().isUserEnjoying);
  // The rating is kept in the player model as well as in the rate record, so both are checked.
  EXPECT_TRUE(ZbPlayerSettings::instance().Model().playerRatedApp);

  // Many matches later, in a later stay and after a restart (the file read again): never again.
  StartStageMatches(500);
  UseSettings(std::make_shared<RateSettings>());
  MakeWatcher();
  Run(12.0f);
  // Tries the second way in as well: the timer had its chance during the run above, and this is a
  // return from the background.
  watcher->OnApplicationPause(false);
  EXPECT_FALSE(Prompting());
}

// Three showings use up the cap of 3: the first after 5 starts, the second after 2 more following
// "Later", and the third after 7 more following a no to the first question. Different numbers for
// each threshold show which one was applied.
TEST_F(RatePromptTest, LaterAndNoAreJudgedByTheirOwnThresholdsAndTheCapHolds) {
  auto own = std::make_shared<RateSettings>();
  own->askAgain.gamesPlayedBeforeAsk = 2;
  own->askNotLike.gamesPlayedBeforeAsk = 7;
  own->maxAskTimes = 3;
  UseSettings(own);
  StartStageMatches(5);
  Run(0.2f);
  ASSERT_TRUE(Prompting());
  prompt->OnYes();
  prompt->OnNo();  // "Later"
  EXPECT_FALSE(Prompting());
  EXPECT_FALSE(Saved().userRatedApp);

  // The timer opened it once in this stay; a return from the background still checks.
  StartStageMatches(2);
  Run(6.0f);
  EXPECT_FALSE(Prompting());
  watcher->OnApplicationPause(false);
  ASSERT_TRUE(Prompting());
  prompt->OnNo();  // not enjoying now
  EXPECT_EQ(prompt->textLabel->text(), "Sorry to hear that:( Do you want to comment how we can improve it?");
  EXPECT_EQ(prompt->yesLabel->text(), "Improve it!");
  prompt->OnNo();
  EXPECT_FALSE(Prompting());

  // A new watcher is needed for the timer to open the prompt again, so the checks below depend on
  // the threshold alone.
  MakeWatcher();
  StartStageMatches(6);
  Run(6.0f);
  EXPECT_FALSE(Prompting());  // askNotLike wants 7
  StartStageMatches(1);
  Run(6.0f);
  ASSERT_TRUE(Prompting());
  prompt->OnLater();
  // Closing with Later still counts as a showing, because the count goes up when the prompt opens
  // and not when it is answered.
  EXPECT_EQ(Saved().timesRateShown, 3);
  // A fourth showing never happens.
  MakeWatcher();
  // Fifty starts are well past both thresholds set above, which leaves the cap as the reason for
  // staying closed.
  StartStageMatches(50);
  Run(6.0f);
  EXPECT_FALSE(Prompting());
  EXPECT_FALSE(settings->ShouldShowRate());
}

TEST_F(RatePromptTest, NoCapForZeroOrLessAndStagesCountWhenAsked) {
  for (int cap : {0, -1}) {
    SCOPED_TRACE(cap);
    AppRateDAO record;
    // Forty earlier showings would exceed any small positive cap, so a true result shows that 0
    // and -1 switch the limit off.
    record.timesRateShown = 40;
    record.isUserEnjoying = true;
    record.playerGamesSinceLastRate = 5;
    settings->maxAskTimes = cap;
    settings->model = record;
    EXPECT_TRUE(settings->ShouldShowRate());
  }
  settings->askAgain.stagesPassedBeforeAsk = 2;
  // The record from the loop has enough games but no passed stages, so the added stage condition
  // alone turns the answer to false. Two stage events then satisfy it.
  EXPECT_FALSE(settings->ShouldShowRate());
  CareerProgressEventsForTests::StagePassed();
  CareerProgressEventsForTests::StagePassed();
  EXPECT_TRUE(settings->ShouldShowRate());
}

TEST_F(RatePromptTest, AnExcludedScreenOnTopHoldsThePromptUntilItIsLeft) {
  auto career = GameObject::Create("Career");
  watcher->noShowLayers.push_back(career);
  navigation->Push(career, true);
  StartStageMatches(5);
  // Long enough for more than one timer check, and the next line adds a return from the
  // background, so both ways of opening are tried while the excluded screen is on top.
  Run(11.0f);
  watcher->OnApplicationPause(false);
  EXPECT_EQ(navigation->TopLayer(), career);
  navigation->Pop(true, true);
  // No new matches are started: the five earlier ones still count, and the checks that were held
  // back did not use up the timer's one opening.
  Run(5.2f);
  EXPECT_TRUE(Prompting());
}

TEST_F(RatePromptTest, AMissingOrUnreadableFileStartsFresh) {
  EXPECT_EQ(*settings->model, AppRateDAO{});
  ASSERT_TRUE(ZbFileIO::instance().Write(RateSettings::RateFilename, std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x07}));
  std::optional<AppRateDAO> unread;
  // Confirms that the bytes really fail to load, so the fresh record below comes from handling a
  // bad file and not from a successful read.
  ASSERT_FALSE(ProtoIO::LoadFromFileCloudSync(RateSettings::RateFilename, unread));
  UseSettings(std::make_shared<RateSettings>());
  EXPECT_EQ(*settings->model, AppRateDAO{});
  StartStageMatches(1);
  // Saving works again after the unreadable file: the new count is written and can be read back.
  EXPECT_EQ(Saved().playerGamesSinceLastRate, 1);
}

// Each condition is changed on its own between calls, with the top layer showing whether the
// dialog opened. The order matters, since later steps rely on the connection, the config and the
// game count set earlier.
TEST_F(RatePromptTest, TheOlderWatcherAsksOnReturnOnlyWhenThePlayerMayBeAsked) {
  auto dialogObject = GameObject::Create("UIDialog");
  auto dialog = dialogObject->AddComponent<UIDialog>();
  dialog->dialogSceneObject = dialogObject;
  dialog->headerLabel = GameObject::Create("Header")->AddComponent<ui::Label>();
  auto older = GameObject::Create("OlderRateCaller")->AddComponent<RateCaller>();
  auto config = std::make_shared<ConfigBase>();
  config->canUseRate = true;
  ConfigBase::SetInstance(config);
  LocalSupportMenu* support = LocalSupportMenuInUse();
  ASSERT_NE(support, nullptr);
  support->SetNetworkConnected(true);
  // No league, arcade or online game played yet: not asked.
  older->OnApplicationPause(false);
  EXPECT_EQ(navigation->TopLayer(), menu);
  ZbPlayerSettings::instance().Model().leagueGamesPlayed = 1;
  // Going to the background, or an excluded screen on top: not asked.
  older->OnApplicationPause(true);
  // The menu is the top layer at this point, so excluding it blocks the dialog although the other
  // conditions are met.
  older->noShowLayers.push_back(menu);
  older->OnApplicationPause(false);
  EXPECT_EQ(navigation->TopLayer(), menu);
  older->noShowLayers.clear();
  // The same call as before with only the exclusion removed; the dialog now opens, which shows
  // that the exclusion was what held it back.
  older->OnApplicationPause(false);
  EXPECT_EQ(navigation->TopLayer(), dialogObject);
  EXPECT_EQ(dialog->headerLabel->text(), "Your Support Counts!");
  dialog->OnCancel();
  EXPECT_EQ(navigation->TopLayer(), menu);
  // A player who rated is not asked again.
  ZbPlayerSettings::instance().Model().playerRatedApp = true;
  older->OnApplicationPause(false);
  EXPECT_EQ(navigation->TopLayer(), menu);
  // Clears the connection state forced above, since the support menu was looked up and not created
  // by this test.
  support->SetNetworkConnected(std::nullopt);
}

}  // namespace
