/*
 * Opens the menu scenes with a player and menu parameters of each case's choosing and checks which
 * screens stand on the navigation's stack, and which are active. What decides the stack (the saved
 * player, the parameters, the age signals switch, the sync configuration) is set before the scene
 * loads, because the load either builds the stack or stops at the age gate to wait for an answer.
 * The cases then drive the menu through service answers, touches, stepped frames and direct calls
 * to its push methods. Player, parameters and quit request are shared by the whole process, so the
 * fixture puts them back around each case. The later cases open the second menu, whose navigation
 * is another class and is found by type.
 */
#include "shell/menu/TableTennisMainNavigation.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "core/config/GameConstants.h"
#include "engine/Application.h"
#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "match/setup/MenuParameters.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "platform/ZbSignalsApi.h"
#include "platform/local/LocalSupportMenu.h"
#include "presentation/ads/InterstitialAdLayer.h"
#include "presentation/tutorial/TrainingTutorialManager.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/achievements/AchivementsLayer.h"
#include "progression/achievements/ZbStoryAchivementBase.h"
#include "progression/career/CareerGroupScreens.h"
#include "progression/challenges/GameScreen.h"
#include "progression/challenges/TrainingCompleteDialog.h"
#include "progression/store/CurrencyPurchaseLayer.h"
#include "progression/store/EquipmentShopLayer.h"
#include "progression/store/PurchaseLayer.h"
#include "progression/store/ShopLayer.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/AchievementRecords.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/UILayer.h"
#include "services/ads/AdModels.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/IntroScreen.h"
#include "shell/menu/MainMenuLayer.h"
#include "shell/menu/MainNavigationManager.h"
#include "shell/menu/MenuGameStage.h"
#include "shell/menu/MenuScene.h"
#include "shell/menu/StartupPanelController.h"
#include "shell/online/MultiplayerLobbyLayer.h"
#include "shell/online/MultiplayerTrainingSelectLayer.h"
#include "shell/sync/SnapshotSyncManager.h"
#include "social/profile/CountrySelectButton.h"
#include "social/profile/NameAndCountrySelectController.h"
#include "social/profile/PlayerSettingsLayer.h"
#include "social/profile/StoryActor.h"
#include "social/profile/StoryDialogController.h"
#include "social/profile/TableTennisRateCaller.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using engine::GameObject;
using engine::Ref;
using ShowScreen = MenuParameters::MenuParams::ShowScreen;

// The menu scene the game builds, opened with a player and parameters of the test's choosing.
class MainNavigationTest : public SavedPlayerTest {
 protected:
  // The base comes first because it provides the saved player. Clearing the parameters keeps a
  // screen asked for by an earlier case out of this one's stack, and the scenes must be registered
  // before a case can load one by name.
  void SetUp() override {
    SavedPlayerTest::SetUp();
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
  }
  // Undoes SetUp in reverse, with the base last. A quit request outlives the scene that made it,
  // so it is cancelled here; otherwise a later case would start with the quit already asked for.
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    engine::Application::CancelQuit();
    SavedPlayerTest::TearDown();
  }

  // Must run before OpenMenu: the flag is read while the stack is built, and false puts the intro
  // above the main menu. Changing it with the menu already open does not rebuild the stack.
  void SeenIntro(bool seen) {
    ZbPlayerSettings::instance().Model().shownMainMenuTutorial = seen;
    ZbPlayerSettings::instance().Save();
  }
  // Each call loads the scene again, so references taken from an earlier menu no longer describe
  // the current one. The check is an EXPECT because an ASSERT can only be used in a function that
  // returns void; a failed load therefore still hands an empty reference to the caller.
  Ref<TableTennisMainNavigation> OpenMenu() {
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    auto navigation = TableTennisMainNavigation::instance();
    EXPECT_TRUE(navigation);
    return navigation;
  }
  // Names from the bottom of the stack to its top, so the last name is the screen the player sees.
  // An entry without an object becomes "?", which makes the comparison fail with a readable list
  // instead of reading through an empty reference.
  static std::vector<std::string> Stack(const TableTennisMainNavigation& navigation) {
    std::vector<std::string> names;
    for (const auto& entry : navigation.history) names.push_back(entry.sceneObject ? entry.sceneObject->name() : "?");
    return names;
  }
  // Must be called before OpenMenu, since the menu decides while opening whether to send a
  // request. After that the request stays pending, and the case plays the service by calling
  // OnResult or OnError on the returned object.
  static Ref<ZbSignalsApi> AskingSignals() {
    auto api = ZbSignalsApi::instance();
    api->shouldUseOnPlatform = true;
    return api;
  }
  // After a quit: a fresh engine and player for the next case.
  void Restart() {
    // Calling the pair by hand keeps the framework's own calls balanced: its SetUp is matched by
    // this TearDown, and this SetUp by the framework's TearDown at the end. Loops fetch the
    // signals object and the navigation again after it.
    TearDown();
    SetUp();
  }
  // Clicks the dialog's ok button; closing the age gate's dialog quits the run in that frame.
  static void ClickDialogOk() {
    // A failed ASSERT leaves only this helper, not the calling test, so the caller's next check on
    // the quit request is what reports a click that never happened.
    auto dialog = TableTennisDialog::instance();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->okObject->activeSelf());
    auto button = dialog->okObject->transform()->GetChild(0);
    const engine::Vector3 p = button->position();
    // Press and release fall on the same point but in separate frames: each phase is injected and
    // then a frame is stepped, so the button sees a full click. The point comes from the button
    // itself, so moving the dialog's layout does not break the helper.
    engine::InputInjector::Touch(0, {p.x, p.y}, engine::TouchPhase::Began);
    engine::Runtime::Step();
    engine::InputInjector::Touch(0, {p.x, p.y}, engine::TouchPhase::Ended);
    engine::Runtime::Step();
  }
};

// The signals switch stays off here, so no request is logged and the whole stack exists as soon as
// the load returns, with no answer to wait for.
TEST_F(MainNavigationTest, WithoutAgeSignalsTheStackIsBuiltAtOnce) {
  SeenIntro(false);
  engine::LogCapture log;
  auto navigation = OpenMenu();
  EXPECT_FALSE(log.Has("Age signals requested"));
  EXPECT_EQ(Stack(*navigation), (std::vector<std::string>{MenuScene::kMainMenu, MenuScene::kIntro}));
  EXPECT_TRUE(navigation->introScreen->gameObject()->activeSelf());
  // The menu lies under the intro and is switched off; just the top of the stack is active.
  EXPECT_FALSE(navigation->startLayer->activeSelf());
  EXPECT_TRUE(navigation->loadingOver);
  // Cloud sync is allowed once the age gate has been passed. The cases with a pending request
  // check the opposite state.
  EXPECT_TRUE(SnapshotSyncManager::instance()->canSync);
  EXPECT_EQ(navigation->GetActiveHeaderType(), TableTennisMainNavigation::HeaderType::None);
}

// Both statuses take the same path and differ in text alone. Until the answer comes the menu has
// an open request and sync is held back; the answer then puts up the dialog instead of building
// the stack.
TEST_F(MainNavigationTest, ADeniedOrPendingApprovalShowsADialogAndClosingItLeavesTheApp) {
  const struct {
    AgeSignalsVerificationStatus status;
    const char* text;
  } cases[] = {
      {AgeSignalsVerificationStatus::SUPERVISED_APPROVAL_DENIED,
       "Supervising parent denied approval for one or more significant changes to this game."},
      {AgeSignalsVerificationStatus::SUPERVISED_APPROVAL_PENDING,
       "Supervising parent has not yet approved one or more pending significant changes."},
  };
  for (const auto& c : cases) {
    auto api = AskingSignals();
    auto navigation = OpenMenu();
    EXPECT_TRUE(api->requestPending());
    EXPECT_FALSE(SnapshotSyncManager::instance()->canSync);
    AgeSignalsResultData answer;
    answer.userStatus = c.status;
    api->OnResult(answer);
    auto dialog = TableTennisDialog::instance();
    // The dialog's own window is the single entry, so not even the main menu lies beneath it and
    // closing the dialog cannot uncover a usable screen.
    EXPECT_EQ(Stack(*navigation), std::vector<std::string>{"Window"});  // no screen was pushed
    EXPECT_EQ(dialog->headerLabel->text(), "Not allowed");
    EXPECT_EQ(dialog->textLabel->text(), c.text);
    EXPECT_FALSE(engine::Application::quitRequested());
    ClickDialogOk();
    // Read from the runtime because the click has already stepped a frame with the request. In the
    // retry case no frame runs after the last error, so the application's own request is read
    // there.
    EXPECT_TRUE(engine::Runtime::quitRequested());
    Restart();
  }

  // Any other status opens the menu.
  auto api = AskingSignals();
  // Only the bottom entry is compared. This test does not set the intro flag, and what lies above
  // the main menu depends on it.
  auto navigation = OpenMenu();
  AgeSignalsResultData supervised;
  supervised.userStatus = AgeSignalsVerificationStatus::SUPERVISED;
  api->OnResult(supervised);
  EXPECT_EQ(navigation->history.front().sceneObject, navigation->startLayer);
  EXPECT_TRUE(SnapshotSyncManager::instance()->canSync);
}

// Errors fall into three groups: those the player can act on get a dialog at once, an internal
// error is asked again up to maxRetries times, and an unknown code leaves the app straight away.
TEST_F(MainNavigationTest, ErrorsShowTheirDialogOrAreRetriedThreeTimesBeforeLeavingSilently) {
  const struct {
    AgeSignalsErrorCode code;
    const char* text;
  } dialogs[] = {
      {AgeSignalsErrorCode::PLAY_SERVICES_VERSION_OUTDATED, "Please install or update Play Services to use this app."},
      {AgeSignalsErrorCode::PLAY_SERVICES_NOT_FOUND, "Please install or update Play Services to use this app."},
      {AgeSignalsErrorCode::PLAY_STORE_VERSION_OUTDATED, "Please install or update Play Store to use this app."},
      {AgeSignalsErrorCode::CANNOT_BIND_TO_SERVICE, "Please install or update Play Store to use this app."},
      {AgeSignalsErrorCode::PLAY_STORE_NOT_FOUND, "Please install or update Play Store to use this app."},
      {AgeSignalsErrorCode::NETWORK_ERROR, "Please check for internet connection and try again."},
      {AgeSignalsErrorCode::API_NOT_AVAILABLE,
       "The Play Store app version installed on the device might be old. Please update Play Store."},
  };
  // One error is enough for each of these codes: the dialog's text is checked right after the
  // first answer, so none of them uses up a retry.
  for (const auto& c : dialogs) {
    auto api = AskingSignals();
    OpenMenu();
    api->OnError({c.code, "failed"});
    EXPECT_EQ(TableTennisDialog::instance()->headerLabel->text(), "Error loading");
    EXPECT_EQ(TableTennisDialog::instance()->textLabel->text(), c.text);
    ClickDialogOk();
    EXPECT_TRUE(engine::Runtime::quitRequested());
    Restart();
  }

  // The capture starts before the menu opens, so that the first request is counted along with the
  // retries.
  engine::LogCapture log;
  auto api = AskingSignals();
  auto navigation = OpenMenu();
  // Errors one, two and three each raise retryTimes, to 1, 2 and 3, and send a new request before
  // OnError returns. The fourth finds the count at maxRetries, sends nothing and asks to quit.
  for (int answer = 0; answer < 3; ++answer) {
    api->OnError({AgeSignalsErrorCode::INTERNAL_ERROR, "busy"});
    EXPECT_TRUE(api->requestPending()) << "retry " << answer + 1;
    EXPECT_FALSE(engine::Application::quitRequested());
  }
  EXPECT_EQ(navigation->retryTimes, 3);
  api->OnError({AgeSignalsErrorCode::INTERNAL_ERROR, "busy"});
  EXPECT_FALSE(api->requestPending());
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_FALSE(navigation->TopLayer());  // no dialog
  size_t requests = 0;
  // The comparison adds 1 for a matching line and 0 for others. The total is the opening request
  // plus three retries, which gives 4.
  for (const auto& line : log.lines()) requests += line.text == "Age signals requested";
  EXPECT_EQ(requests, 4u);
  // Without this the request left by the fourth error would still stand, and the last check of
  // this test would pass whatever the unknown code did.
  engine::Application::CancelQuit();

  // A code the service may add later is not retried.
  api = AskingSignals();
  // The menu is loaded again, so its navigation starts with retryTimes at 0; the quit that follows
  // comes from the code itself and not from spent retries.
  OpenMenu();
  api->OnError({static_cast<AgeSignalsErrorCode>(-55), "new"});
  EXPECT_TRUE(engine::Application::quitRequested());
}

// The tutorial flag wins over the screen to show. Multiplayer without it gives the main menu,
// RoomsA and RoomsB; Multiplayer with it gives the main menu alone, with the tutorial's object
// switched on.
TEST_F(MainNavigationTest, TheInitialStackFollowsTheMenuParameters) {
  SeenIntro(true);
  // Paths of our own, put in when the scene is built.
  std::vector<std::string> path;
  // The field replaced tells whether the parameters object has been exchanged for another once its
  // screen was pushed, so that the next visit does not open there again. A tutorial keeps the
  // object, since its flag must last while the lesson runs.
  const struct {
    ShowScreen screen;
    bool tutorial;
    std::vector<std::string> stack;
    bool replaced;
    bool tutorialActive;
  } cases[] = {
      {ShowScreen::None, false, {MenuScene::kMainMenu}, false, false},
      {ShowScreen::Multiplayer, false, {MenuScene::kMainMenu, "RoomsA", "RoomsB"}, true, false},
      {ShowScreen::Career, false, {MenuScene::kMainMenu, "Career"}, true, false},
      {ShowScreen::Multiplayer, true, {MenuScene::kMainMenu}, false, true},
      {ShowScreen::Career, true, {MenuScene::kMainMenu}, false, true},
  };
  for (const auto& c : cases) {
    // A new object for each row. The test keeps its own reference to it, so its address cannot be
    // reused and the later pointer comparison reliably tells kept from replaced.
    auto params = std::make_shared<MenuParameters::MenuParams>();
    params->screenToShow = c.screen;
    params->showTrainingTutorial = c.tutorial;
    MenuParameters::InitParameters(params);
    // The paths have to be swapped inside the scene's builder: after the load the stack is already
    // made, and changes to the path vectors would come too late to be pushed.
    engine::SceneManager::RegisterScene("PathsMenu", [] {
      MenuScene::Build();
      // Found by type: the navigation takes its place as the instance once the build is over.
      auto navigation = engine::Object::FindObjectOfType<TableTennisMainNavigation>();
      navigation->pathFromStartLayerToMultiplayerRoomSelect.clear();  // in place of the menu's own rooms
      for (const char* name : {"RoomsA", "RoomsB"}) {
        auto layer = GameObject::Create(name);
        // The layers start switched off like the scene's own closed screens, so an active top
        // layer after the load shows that the push activated it.
        layer->SetActive(false);
        navigation->pathFromStartLayerToMultiplayerRoomSelect.push_back(layer);
      }
      auto career = GameObject::Create("Career");
      career->SetActive(false);
      navigation->pathToCareerLayer = {career};  // in place of the menu's own map
      auto tutorial = GameObject::Create("Tutorial");
      tutorial->SetActive(false);
      navigation->trainingTutorial = tutorial->AddComponent<TrainingTutorialManager>();
    });
    engine::SceneManager::LoadSceneNow("PathsMenu");
    auto navigation = TableTennisMainNavigation::instance();
    EXPECT_EQ(Stack(*navigation), c.stack) << static_cast<int>(c.screen) << c.tutorial;
    // RoomsB, the end of the longest path, must be active here, although the layers were pushed as
    // a group and only the last one is activated.
    EXPECT_TRUE(navigation->TopLayer()->activeSelf());
    EXPECT_EQ(MenuParameters::InitParameters() != params, c.replaced);
    EXPECT_EQ(navigation->trainingTutorial->gameObject()->activeSelf(), c.tutorialActive);
  }
}

TEST_F(MainNavigationTest, TheMenuHoldsTheTrainingLessonAndALessonLeftBeforeItsEndIsNoLongerDue) {
  // After a lost match the flag is set: the game's own menu scene runs its lesson.
  SeenIntro(true);
  auto params = std::make_shared<MenuParameters::MenuParams>();
  params->showTrainingTutorial = true;
  MenuParameters::InitParameters(params);
  auto navigation = OpenMenu();
  ASSERT_TRUE(navigation->trainingTutorial);
  EXPECT_TRUE(navigation->trainingTutorial->gameObject()->activeSelf());
  // The lesson must work on the same training layer that the navigation holds; with a second one
  // it would guide the player through a screen that is never shown.
  EXPECT_EQ(navigation->trainingTutorial->trainingLayer, navigation->trainingAspectLayer);
  EXPECT_TRUE(MenuParameters::InitParameters()->showTrainingTutorial) << "due while it runs";

  // Leaving the menu mid-lesson: the cloud exchanges are no longer held back by the flag.
  engine::SceneManager::RegisterScene("Elsewhere", [] { GameObject::Create("Elsewhere"); });
  // The new scene holds a single plain object, so the cleared flag can only come from the menu
  // being torn down, not from anything the next scene does.
  engine::SceneManager::LoadSceneNow("Elsewhere");
  EXPECT_FALSE(MenuParameters::InitParameters()->showTrainingTutorial);

  // Without a lesson flag nothing runs.
  navigation = OpenMenu();
  EXPECT_FALSE(navigation->trainingTutorial->gameObject()->activeSelf());
}

// Four visits in a fixed order, each building on the state the earlier ones left: first run,
// player without cloud sync, player with it, and a later visit after the first exchange has ended.
TEST_F(MainNavigationTest, WithSnapshotSyncTheStartupPanelCoversTheMenuUntilTheFirstSyncEnds) {
  auto config = std::make_shared<ConfigBase>();
  config->cloudSyncType = ConfigBase::ZbFileIOCloudSyncTypes::ZbSnapshotCloudSync;
  ConfigBase::SetInstance(config);

  // The first run shows the intro, and the sync does not start from here.
  SeenIntro(false);
  auto navigation = OpenMenu();
  EXPECT_EQ(Stack(*navigation), (std::vector<std::string>{MenuScene::kMainMenu, MenuScene::kIntro}));
  EXPECT_FALSE(SnapshotSyncManager::instance()->hasInitialisedSync);

  // Without cloud sync for the player no exchange runs and no panel shows.
  SeenIntro(true);
  // The sync manager is initialised before the menu is reopened, because the menu looks at its
  // state while it builds the stack. In the next part canCloudSync has to be set before this call
  // for the same reason.
  SnapshotSyncManager::instance()->Init();
  navigation = OpenMenu();
  EXPECT_EQ(Stack(*navigation), std::vector<std::string>{MenuScene::kMainMenu});
  EXPECT_TRUE(navigation->startLayer->activeSelf());
  EXPECT_FALSE(SnapshotSyncManager::instance()->syncInProgress);

  // With it the panel covers the menu while the exchange runs; without a network the exchange
  // fails at once and the panel says the server cannot be reached.
  ZbPlayerSettings::instance().Model().canCloudSync = true;
  SnapshotSyncManager::instance()->Init();
  navigation = OpenMenu();
  // The frame limit keeps an exchange that never ends from hanging the test; the check after the
  // loop then fails instead.
  for (int frame = 0; frame < 100 && SnapshotSyncManager::instance()->syncInProgress; ++frame) engine::Runtime::Step();
  EXPECT_FALSE(SnapshotSyncManager::instance()->syncInProgress);
  EXPECT_EQ(Stack(*navigation), (std::vector<std::string>{MenuScene::kMainMenu, MenuScene::kStartupPanel}));
  auto panel = navigation->startupLayer;
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(panel->cantReachServer->activeSelf());
  EXPECT_FALSE(panel->syncing->activeSelf());
  EXPECT_FALSE(navigation->startLayer->activeSelf());
  // Continue takes the panel off the stack, which switches the main menu under it back on. The
  // failed exchange therefore does not lock the player out.
  panel->OnContinue();
  EXPECT_EQ(Stack(*navigation), std::vector<std::string>{MenuScene::kMainMenu});
  EXPECT_TRUE(navigation->startLayer->activeSelf());

  // A later visit does not show the panel again.
  navigation = OpenMenu();
  EXPECT_EQ(Stack(*navigation), std::vector<std::string>{MenuScene::kMainMenu});
  EXPECT_TRUE(navigation->startLayer->activeSelf());
}

// Each screen is popped before the next is opened, so a check of the top layer cannot be satisfied
// by a screen that an earlier push left there.
TEST_F(MainNavigationTest, HeadersStoresAndScreensOpenAsFarAsTheyExist) {
  SeenIntro(true);
  auto navigation = OpenMenu();
  navigation->SetHeader(TableTennisMainNavigation::HeaderType::Diamonds);
  EXPECT_EQ(navigation->GetActiveHeaderType(), TableTennisMainNavigation::HeaderType::Diamonds);
  navigation->SetHeader(TableTennisMainNavigation::HeaderType::None);
  EXPECT_EQ(navigation->GetActiveHeaderType(), TableTennisMainNavigation::HeaderType::None);

  // Skills are trained by buying equipment, so this overload opens the equipment shop on a
  // matching type: Speed gives shoes and Racket gives rackets. The attribute overload used further
  // down opens the trainings tab instead.
  navigation->PushTraining(PlayerStatsManager::SkillType::Speed);
  EXPECT_EQ(navigation->TopLayer(), navigation->equipmentShop->gameObject());
  EXPECT_EQ(navigation->equipmentShop->itemType, StoreItemsConfig::StoreItem::ItemType::Shoe);
  navigation->Pop(false, true);
  navigation->PushTraining(PlayerStatsManager::SkillType::Racket);
  EXPECT_EQ(navigation->equipmentShop->itemType, StoreItemsConfig::StoreItem::ItemType::Racket);
  navigation->Pop(false, true);

  navigation->PushCurrencyStore(CurrencyType::diamonds, nullptr);
  EXPECT_EQ(navigation->TopLayer()->name(), MenuScene::kCurrencyStore);
  navigation->Pop(false, true);
  navigation->PushNameAndFlagMenu();
  EXPECT_EQ(navigation->TopLayer()->name(), MenuScene::kNameAndFlag);
  // The name screen is pushed as modal, like the friend picker below.
  EXPECT_TRUE(navigation->history.back().isModal);
  navigation->Pop(false, true);

  // The item shop opens on the tab of the item type.
  navigation->PushItemShop(StoreItemsConfig::StoreItem::ItemType::Food);
  ASSERT_TRUE(navigation->shopView.itemShop);
  EXPECT_EQ(navigation->TopLayer(), navigation->shopView.itemShop);
  navigation->Pop(false, true);

  // An attribute's training opens the trainings tab.
  navigation->PushTraining(PlayerStatsManager::AttributeType::Strength);
  ASSERT_TRUE(navigation->trainingView.trainingLayer);
  EXPECT_EQ(navigation->TopLayer(), navigation->trainingView.trainingLayer);
  navigation->Pop(false, true);

  // The dialog's not-enough-coins opens the menu's store.
  TableTennisDialog::ShowNotEnoughCoins(500, CurrencyType::coins);
  EXPECT_EQ(navigation->TopLayer()->name(), MenuScene::kCurrencyStore);
  navigation->Pop(false, true);

  navigation->ShowFriendPicker(FriendsDisplay::FriendDisplayAction::SendGifts, ZbMessageConfig::FbObjectType::None);
  // Offline here: the picker's list fails at once and its dialog stands above it.
  ASSERT_GE(navigation->history.size(), 2u);
  EXPECT_EQ(navigation->history[navigation->history.size() - 2].sceneObject,
            navigation->facebookFriendPicker->gameObject());
  EXPECT_TRUE(navigation->history[navigation->history.size() - 2].isModal);
  EXPECT_EQ(navigation->facebookFriendPicker->currentAction, FriendsDisplay::FriendDisplayAction::SendGifts);
  TableTennisDialog::instance()->OnOk();
  EXPECT_NE(navigation->TopLayer(), navigation->facebookFriendPicker->gameObject());

  // The menu's music eases to its in-game volume while the game view shows, and back; the game
  // is heard through its own listener meanwhile.
  const engine::Ref<engine::AudioListener> menuListener = navigation->GetComponent<engine::AudioListener>();
  ASSERT_TRUE(menuListener);
  // The game's listener is made by hand and switched off, because the menu's must be the current
  // one until the game is shown. OnGameShown then has to swap the two, leaving one enabled at a
  // time.
  navigation->inGameAudioListener = engine::GameObject::Create("GameCamera")->AddComponent<engine::AudioListener>();
  navigation->inGameAudioListener->SetEnabled(false);
  EXPECT_EQ(engine::AudioListener::current(), menuListener);
  navigation->OnGameShown(true);
  EXPECT_EQ(engine::AudioListener::current(), navigation->inGameAudioListener);
  EXPECT_FALSE(menuListener->enabled());
  // 300 steps of 1/60 second are five seconds, by which time the volume must be within 0.001 of
  // its in-game value of 0.05.
  for (int i = 0; i < 300; ++i) engine::Runtime::Step(1.0f / 60.0f);
  EXPECT_NEAR(navigation->audioSource->volume, navigation->soundVolumeInGame, 1e-3);
  navigation->OnGameShown(false);
  EXPECT_EQ(engine::AudioListener::current(), menuListener);
  engine::Runtime::Step(0.5f);
  // The volume climbs from about 0.05 towards 0.1, a gap of 0.05. Half of that is 0.025, which
  // gives 0.075.
  EXPECT_NEAR(navigation->audioSource->volume, 0.075f, 1e-3);  // half the way in half a second
}

}  // namespace

namespace {

// Four screens are stacked in one load, each for its own reason: the profile as the base, the
// rooms because the parameters ask for them, the daily prize because it is due, and the settings
// because the player has no name.
TEST_F(MainNavigationTest, TheSecondMenuOpensOnTheRoomsWithTheDailyPrizeAndFirstTimeSettingsAbove) {
  PlayerModel& model = ZbPlayerSettings::instance().Model();
  model.name.reset();
  model.timeToNextDailyCoins = 0;  // the daily prize is due
  // The changes are saved before the load, as the menu decides from the player's state which
  // screens to add while it opens.
  ZbPlayerSettings::instance().Save();
  ScreenNavigation::instance()->LoadMainMultiplayer(true);
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMultiplayerMenuScene);
  auto navigation = engine::Object::FindObjectOfType<MainNavigationManager>();
  ASSERT_TRUE(navigation);
  std::vector<std::string> names;
  for (const auto& entry : navigation->history) names.push_back(entry.sceneObject->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Profile", "RoomSelect", "DailyPrize", "Settings"}));
  // Writing the limit as i + 1 < size() skips the top entry and also holds for an empty stack,
  // where size() - 1 would wrap round.
  for (size_t i = 0; i + 1 < navigation->history.size(); ++i) {
    EXPECT_FALSE(navigation->history[i].sceneObject->activeSelf()) << names[i];
  }
  EXPECT_TRUE(navigation->settings->gameObject()->activeSelf());
  EXPECT_TRUE(navigation->settings->mustSelectNameAndFlag);
  // The wish to open on the rooms is used up by the opening, so it does not push them a second
  // time.
  EXPECT_FALSE(MenuParameters::InitParameters()->multiplayerPush());
  EXPECT_TRUE(navigation->loadingOver);
  EXPECT_FALSE(navigation->CheckIfStoryNeedsToContinue());
}

}  // namespace

namespace {

TEST_F(MainNavigationTest, TheMenusHoldTheirScreensAndTheGameViewsStartScript) {
  SeenIntro(true);
  auto navigation = OpenMenu();
  EXPECT_TRUE(navigation->multiplayerSelectLayer);
  EXPECT_TRUE(navigation->lobbyLayer);
  ASSERT_TRUE(navigation->purchaseLayer);
  // The currency store and the navigation must share one purchase screen, so that a purchase begun
  // in the store shows on the screen the navigation knows.
  EXPECT_EQ(navigation->purchaseLayer, navigation->currencyPurchaseLayer->purchaseLayer);
  ASSERT_TRUE(navigation->gameScreen);
  EXPECT_EQ(navigation->trainingCompleteDialog, navigation->gameScreen->completeDialog);
  EXPECT_TRUE(navigation->trainingCompleteDialog);
  // The rating watcher the navigation holds is the scene's, over the scene's prompt.
  ASSERT_TRUE(navigation->rateCaller);
  EXPECT_EQ(navigation->rateCaller->gameObject()->name(), "RateCaller");
  ASSERT_TRUE(navigation->rateCaller->rateDialogLayer);
  EXPECT_EQ(navigation->rateCaller->rateDialogLayer->name(), "RatePrompt");

  // The start script is the game view's only while a game is prepared.
  EXPECT_FALSE(navigation->gameStartScript);
  // Preparing a game puts its start script into the navigation and clearing takes it out again.
  // Code that uses gameStartScript must therefore expect it to be empty whenever no game is
  // prepared.
  MenuGameStage stage;
  stage.Prepare("");
  ASSERT_TRUE(stage.content());
  EXPECT_EQ(navigation->gameStartScript, stage.content()->starter);
  EXPECT_TRUE(navigation->gameStartScript);
  stage.Clear();
  EXPECT_FALSE(navigation->gameStartScript);

  // The full-screen advert opens over the menu and its buttons close it.
  auto menu = navigation->startLayer->GetComponent<MainMenuLayer>();
  ASSERT_TRUE(menu);
  ASSERT_TRUE(menu->adLayer);
  EXPECT_FALSE(menu->adLayer->gameObject()->activeSelf());
  auto support = std::make_shared<LocalSupportMenu>();
  // The connection is set before the advert is shown, so the result does not depend on the network
  // of the machine that runs the test.
  support->SetNetworkConnected(true);
  ZbSupportMenu::SetInstance(support);
  MessageAdConfigModel ad;
  ad.title = "Darts";
  ad.subtitle = "Throw at the board";
  // ShowAd fills the labels and pushes its own layer, so the caller does not push it. Cancelling
  // likewise pops the layer and switches it off.
  menu->adLayer->ShowAd(ad);
  EXPECT_EQ(navigation->TopLayer(), menu->adLayer->gameObject());
  EXPECT_EQ(menu->adLayer->title->text(), "Darts");
  EXPECT_EQ(menu->adLayer->subtitles->text(), "Throw at the board");
  menu->adLayer->OnCancel();
  EXPECT_NE(navigation->TopLayer(), menu->adLayer->gameObject());
  EXPECT_FALSE(menu->adLayer->gameObject()->activeSelf());
}

TEST_F(MainNavigationTest, TheSecondMenuHoldsItsShopStoryAndLeaderboards) {
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMultiplayerMenuScene);
  auto navigation = engine::Object::FindObjectOfType<MainNavigationManager>();
  ASSERT_TRUE(navigation);
  ASSERT_TRUE(navigation->shop);
  ASSERT_TRUE(navigation->storyLayer);
  ASSERT_TRUE(navigation->leaderboards);
  ASSERT_TRUE(navigation->tournamentSelect);
  EXPECT_FALSE(navigation->tournamentSelect->activeSelf());
  // Held closed, and pushable like any screen of the scene.
  EXPECT_FALSE(navigation->shop->gameObject()->activeSelf());
  navigation->Push(navigation->shop->gameObject(), false, true);
  EXPECT_EQ(navigation->TopLayer(), navigation->shop->gameObject());
  EXPECT_TRUE(navigation->shop->gameObject()->activeSelf());
  navigation->Pop(false, true);

  // The story screen plays a conversation over this scene's settings screen and banner.
  const Ref<StoryDialogController> story = navigation->storyLayer;
  const auto nameActor = story->gameObject()->GetComponentInChildren<NameCountryActor>(true);
  ASSERT_TRUE(nameActor);
  EXPECT_EQ(nameActor->settings, navigation->settings);
  ASSERT_TRUE(story->achivementUI);
  // The achievement keeps a plain pointer to this record and does not own it, so the record is
  // declared first and outlives it. The reported state checked below needs both to be alive.
  AchivementDAO record;
  GenericAchivement achievement;
  achievement.model = &record;
  achievement.index = 0;
  achievement.name = "First steps";
  // Opening the conversation is enough to mark the achievement as reported and its first part as
  // looked at; both are checked before anything is skipped.
  story->ShowWithAchivement(achievement, true, true);
  EXPECT_EQ(navigation->TopLayer(), story->gameObject());
  EXPECT_TRUE(achievement.isReported());
  EXPECT_EQ(story->lookedAtParts, 1);
  // Skipping does not close the story at once: it brings up the achievement's banner, and the
  // click on the banner's button is what takes the story off the stack.
  story->OnSkip();
  ASSERT_TRUE(story->achivementUI->gameObject()->activeSelf());
  story->achivementUI->OnButtonClick();
  EXPECT_NE(navigation->TopLayer(), story->gameObject());
}

// The menu's name and flag screen lists an entry per country of the table, each with its flag and
// name, shows the stored flag's entry in the middle and stores the centred entry's flag on Done;
// showing it again reuses its entries.
TEST_F(MainNavigationTest, TheNameAndFlagScreenListsAnEntryPerCountry) {
  SeenIntro(true);
  const std::vector<GameConstants::Country>& countries = GameConstants::Instance().Countries();
  // The test uses entries 1 and 2, so the table needs at least three countries.
  ASSERT_GE(countries.size(), 3u);
  // The flag is picked before the screen opens, because the carousel takes its starting entry from
  // the stored flag. The player keeps it as an int, hence the cast.
  ZbPlayerSettings::instance().PickFlag(static_cast<int>(countries[1].flag));
  auto navigation = OpenMenu();
  navigation->PushNameAndFlagMenu();
  ASSERT_EQ(navigation->TopLayer(), navigation->nameAndFlagSelect);
  const auto screen = navigation->nameAndFlagSelect->GetComponent<NameAndCountrySelectController>();
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->buttons.size(), countries.size());
  // Entry i must belong to country i, as the checks below find the centred entry by its index in
  // the country table.
  for (size_t i = 0; i < countries.size(); ++i) {
    const Ref<CountrySelectButton>& button = screen->buttons[i];
    ASSERT_TRUE(button && button->countryFlag && button->countryName);
    EXPECT_EQ(button->myCountry.flag, countries[i].flag);
    EXPECT_EQ(button->countryFlag->spriteName(), countries[i].spriteName);
    EXPECT_EQ(button->countryName->text(), countries[i].countryName);
    EXPECT_EQ(button->gameObject()->name(), countries[i].countryName);
    EXPECT_EQ(button->transform()->parent(), screen->table);
  }
  ASSERT_NE(screen->carousel.Centred(), nullptr);
  EXPECT_EQ(screen->carousel.Centred()->object, screen->buttons[1]->gameObject());
  EXPECT_TRUE(screen->buttons[1]->gameObject()->activeInHierarchy());
  // Entry 0 stands right beside the centred one and is still switched off: the carousel does not
  // leave all its entries active.
  EXPECT_FALSE(screen->buttons[0]->gameObject()->activeSelf());

  // One step moves the centre from entry 1 to entry 2. Nothing is stored until OnDone, which
  // writes the flag of country 2 and closes the screen.
  screen->carousel.Step(1);
  screen->OnDone();
  EXPECT_EQ(ZbPlayerSettings::instance().Model().flag, static_cast<int>(countries[2].flag));
  EXPECT_NE(navigation->TopLayer(), navigation->nameAndFlagSelect);
  navigation->PushNameAndFlagMenu();
  // The unchanged count shows that a second opening does not append the countries again. The
  // centre is now entry 2, read from the flag just stored.
  EXPECT_EQ(screen->buttons.size(), countries.size());
  ASSERT_NE(screen->carousel.Centred(), nullptr);
  EXPECT_EQ(screen->carousel.Centred()->object, screen->buttons[2]->gameObject());
}

// The earlier career's screens in the second menu: the navigation's opponents screen, and the
// group list, whose open group opens that screen through the navigation.
TEST_F(MainNavigationTest, TheSecondMenuHoldsTheEarlierCareersScreens) {
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMultiplayerMenuScene);
  auto navigation = engine::Object::FindObjectOfType<MainNavigationManager>();
  ASSERT_TRUE(navigation);
  ASSERT_TRUE(navigation->careerGroupLayer);
  const engine::Ref<CareerGroupLayer> opponents = navigation->careerGroupLayer->GetComponent<CareerGroupLayer>();
  ASSERT_TRUE(opponents);
  engine::Ref<CareerLayer> groups;
  bool arcade = false;
  // The navigation has no field of its own for these two screens, so they are looked up by
  // component among the objects it lists. Once the arcade screen is found the flag stays true for
  // the rest of the loop.
  for (const auto& entry : navigation->objects) {
    if (const auto layer = entry.sceneObject->GetComponent<CareerLayer>()) groups = layer;
    arcade = arcade || entry.sceneObject->GetComponent<ArcadeSelectLayer>();
  }
  EXPECT_TRUE(arcade);
  ASSERT_TRUE(groups);
  // The list is pushed before its buttons are read, and the check for an empty list guards the
  // access to the first one.
  navigation->Push(groups->gameObject(), false, true);
  ASSERT_FALSE(groups->buttons.empty());
  // The click has two effects that must go together: the opponents screen is given the button's
  // group and is pushed through the navigation. Pushed without the group, it would not know whose
  // opponents to list.
  groups->buttons[0]->OnClick();
  EXPECT_EQ(navigation->TopLayer(), navigation->careerGroupLayer);
  EXPECT_EQ(opponents->group, groups->buttons[0]->group);
  EXPECT_FALSE(opponents->buttons.empty());
}

}  // namespace
