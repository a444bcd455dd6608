/*
 * Checks what a player meets in the menu: which screen lies on top, what its labels and dialogs
 * say, how the back key behaves and when the game asks to quit. Most tests put the player model in
 * a known state, load the scene through Open, act on it, then read the navigation's history, which
 * works as the stack of screens. Whatever the scene must see as it loads has to be set beforehand.
 * Two clocks matter: frame steps move animations and waits, while the wall clock moves the free
 * coins countdown. The loading dots test needs no scene and builds its own object.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "core/config/ConfigBase.h"
#include "core/testing/SeamOverride.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "engine/math/Quaternion.h"
#include "match/setup/MenuParameters.h"
#include "presentation/looks/CharacterDisplayView.h"
#include "progression/career/PlayerCareerDialog.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/career/PlayerCareerStages.h"
#include "progression/economy/WalletManager.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/LoadingText.h"
#include "screens/PointTo.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/dialogs/UIDialog.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/IntroScreen.h"
#include "shell/menu/MainMenuCoinsContainer.h"
#include "shell/menu/MainMenuLayer.h"
#include "shell/menu/MenuScene.h"
#include "shell/menu/StartupPanelController.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/menu/TopLayerEscape.h"
#include "shell/sync/SnapshotSyncManager.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The game's menu scene, driven by injected touches, keys and frames.
class MenuScreensTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
  }
  // Several tests end with a quit requested, so the request is withdrawn here, or the next test
  // would start with it set. The base class tears down last, the reverse of SetUp.
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    engine::Application::CancelQuit();
    SavedPlayerTest::TearDown();
  }

  // Loads the menu with a player who has or hasn't finished the tutorial: true leads to the main
  // menu, false to the intro. Version is forced to 1, so a test that needs an old player must load
  // the scene itself. The model is written and saved before the load, and the navigation is
  // fetched after it, since it belongs to the new scene.
  Ref<TableTennisMainNavigation> Open(bool seenIntro) {
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    model.shownMainMenuTutorial = seenIntro;
    model.version = 1;
    ZbPlayerSettings::instance().Save();
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    navigation = TableTennisMainNavigation::instance();
    return navigation;
  }
  // The object of that name (a path below the screen root).
  static Ref<GameObject> Find(const std::string& path) {
    // "MainMenu/Coins" is looked up as the scene's name followed by " UI/MainMenu/Coins". A miss
    // is recorded without stopping the test and comes back as null, which Click then refuses.
    auto found = GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + path);
    EXPECT_TRUE(found) << path;
    return found;
  }
  // Press and release go into separate frames, so the screens see a finger down and then up. A tap
  // therefore costs two frames of time, which counts in the tests that measure seconds.
  static void Tap(engine::Vector2 at) {
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Began);
    engine::Runtime::Step();
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Ended);
    engine::Runtime::Step();
  }
  // Aims at the middle of the widget's screen rectangle: x 100 and width 40 give 120. The
  // assertion leaves only this helper, so the calling test runs on after a null button.
  static void Click(const Ref<GameObject>& button) {
    ASSERT_TRUE(button);
    const engine::Rect r = button->GetComponent<ui::Widget>()->screenRect();
    Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  }
  // The key is released in a frame of its own, so that a later call counts as a new press.
  static void PressBack() {
    engine::InputInjector::KeyDown(engine::KeyCode::Escape);
    engine::Runtime::Step();
    engine::InputInjector::KeyUp(engine::KeyCode::Escape);
    engine::Runtime::Step();
  }
  static void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(dt);
  }
  // With no layer on the stack this gives an empty string, so a comparison fails cleanly instead
  // of following a null reference. It needs the navigation to be set first.
  std::string Top() const { return navigation->TopLayer() ? navigation->TopLayer()->name() : ""; }

  // Set by Open, or by a test that loads the scene itself; the helpers that read the stack depend
  // on it.
  Ref<TableTennisMainNavigation> navigation;
};

TEST_F(MenuScreensTest, ClicksMoveBetweenTheMenusScreens) {
  Open(true);
  EXPECT_EQ(Top(), MenuScene::kMainMenu);
  Click(Find("MainMenu/Customise"));
  EXPECT_EQ(Top(), MenuScene::kCustomisation);
  // The layer underneath is switched off while a full screen covers it, not just drawn over.
  EXPECT_FALSE(navigation->startLayer->activeSelf());
  Click(Find("Customisation/Back"));
  EXPECT_EQ(Top(), MenuScene::kMainMenu);
  Click(Find("MainMenu/Coins"));
  EXPECT_EQ(Top(), MenuScene::kCurrencyStore);
  PressBack();
  EXPECT_EQ(Top(), MenuScene::kMainMenu);
  Click(Find("MainMenu/PlayerButton"));
  EXPECT_EQ(Top(), MenuScene::kNameAndFlag);
  Click(Find("NameAndFlag/Back"));

  // The career tab opens the career map.
  Click(Find("MainMenu/Tabs/SingleplayerTab"));
  EXPECT_EQ(Top(), "PlayerCareerLayer");
  PressBack();
  EXPECT_EQ(Top(), MenuScene::kMainMenu);

  // The online tab opens the room select screen.
  ZbPlayerSettings::instance().Model().multiplayerTutorialShown = true;
  Click(Find("MainMenu/Tabs/MultiplayerTab"));
  EXPECT_EQ(Top(), "RoomSelect");
  PressBack();
  EXPECT_EQ(Top(), MenuScene::kMainMenu);
  // The main menu itself is one entry, so 1 shows that each screen opened above was also popped
  // and none was left below.
  EXPECT_EQ(navigation->HistorySize(), 1);
}

// The career map puts the menu around it each time it shows: the currency header up, the
// character view on its interface background with the carbon panel turned out; leaving it turns
// the panel back.
TEST_F(MenuScreensTest, TheCareerMapTurnsTheCarbonPanelOutAndShowsTheHeaderWhileItShows) {
  Open(true);
  const Ref<CharacterDisplayView> view = navigation->characterView;
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->carbonPanelRotator);
  const engine::Quaternion edgeOn = engine::Quaternion::Euler(0, 90, 0);
  // The header is taken away first, so the one found later can only have been put up by the career
  // map.
  navigation->SetHeader(TableTennisMainNavigation::HeaderType::None);
  Click(Find("MainMenu/Tabs/SingleplayerTab"));
  ASSERT_EQ(Top(), "PlayerCareerLayer");
  // Ten steps of 0.1 s give the panel one second to turn. The comparison below is exact, so the
  // turn has to end on its target rather than near it.
  Frames(10, 0.1f);
  EXPECT_EQ(navigation->GetActiveHeaderType(), TableTennisMainNavigation::HeaderType::CoinsCashEnergy);
  EXPECT_EQ(view->carbonPanelRotator->localRotation(), edgeOn);
  ASSERT_TRUE(view->uiBackground);
  EXPECT_TRUE(view->uiBackground->gameObject()->activeSelf());
  PressBack();
  ASSERT_EQ(Top(), MenuScene::kMainMenu);
  Frames(10, 0.1f);
  EXPECT_EQ(view->carbonPanelRotator->localRotation(), engine::Quaternion::identity());
}

// A stage that needs a team stops at the team gate: the question without a social login, then
// with one and too few friends; either answer pops the dialog (and "My Team" asks for the team
// screen); with enough friends the stage dialog opens instead.
TEST_F(MenuScreensTest, ATeamStageAsksForTeamMatesBeforeItsStageDialog) {
  Open(true);
  const std::shared_ptr<PlayerCareerStages> career = PlayerCareerStages::instance();
  ASSERT_TRUE(career);
  ASSERT_FALSE(career->stages.empty());
  // The definition is shared, not copied, so the team rule set here is the one the career map
  // applies. It is set before the map opens.
  const std::shared_ptr<PlayerCareerStageDefinition::StageDefinition> stage = career->stages[0];
  stage->requiresMyTeam = true;
  stage->minMyTeamMembers = 3;
  // The lambda below holds a reference to this count, so assigning to it changes the answer
  // without installing a new source. It is declared before the override, and locals are destroyed
  // in reverse order, so it outlives the source that reads it.
  int friends = 0;
  // The shell's own team count comes back when the test ends, however it ends.
  const SeamOverride<PlayerCareerStageDefinition::StageDefinition::TeamCountSource> keepTeamCount;
  Seam<PlayerCareerStageDefinition::StageDefinition::TeamCountSource>::Emplace([&friends] { return friends; });
  Click(Find("MainMenu/Tabs/SingleplayerTab"));
  ASSERT_EQ(Top(), "PlayerCareerLayer");
  Frames(20, 0.1f);  // the map fits the width and centres on the current stage
  const Ref<PlayerCareerLayer> map = engine::Object::FindObjectOfType<PlayerCareerLayer>();
  ASSERT_TRUE(map);
  const Ref<PlayerCareerButton> button = map->ButtonForStage(0);
  ASSERT_TRUE(button);
  ASSERT_TRUE(button->isActive);
  if (button->lockSprite) {
    EXPECT_TRUE(button->lockSprite->isVisible());
  }
  const Ref<TableTennisDialog> dialog = TableTennisDialog::instance();
  ASSERT_TRUE(dialog);

  // One visit to the gate. The first row has 5 friends, more than the 3 required, yet is still
  // stopped: the login is asked for before friends are counted. The second is logged in but has 2,
  // and both numbers appear in its text.
  struct Case {
    bool loggedIn;
    int friends;
    bool myTeam;
    const char* text;
  } cases[] = {
      {false, 5, false, "You need team mates to unlock this event! Create a team?"},
      {true, 2, true, "You need at least 3 to play this stage! You currently have 2 team mates! Grow your team?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook = c.loggedIn;
    friends = c.friends;
    Click(button->gameObject());
    ASSERT_TRUE(dialog->dialogSceneObject->activeInHierarchy());
    EXPECT_EQ(dialog->headerLabel->text(), "Get Team Mates!");
    EXPECT_EQ(dialog->textLabel->text(), c.text);
    EXPECT_EQ(dialog->yesLabel->text(), "My Team");
    EXPECT_EQ(dialog->noLabel->text(), "Later");
    EXPECT_FALSE(map->dialog->gameObject()->activeInHierarchy());
    // Starts after the click, so it holds only what the answer to the dialog logs.
    engine::LogCapture log;
    if (c.myTeam) {
      dialog->OnOk();
    } else {
      dialog->OnCancel();
    }
    Frames(10, 0.1f);
    EXPECT_FALSE(dialog->dialogSceneObject->activeInHierarchy());
    // "My Team" opens the team screen above the map.
    EXPECT_EQ(Top(), c.myTeam ? "MyTeam" : "PlayerCareerLayer");
    EXPECT_FALSE(log.Has(engine::LogLevel::Warning, "The team screen is not in this build"));
    if (c.myTeam) {
      // Takes the team screen off again, because the stage button pressed next is on the map below
      // it.
      navigation->Pop(false, true);
      EXPECT_EQ(Top(), "PlayerCareerLayer");
    }
  }

  // Enough friends: the stage dialog, no gate.
  friends = 3;
  // Three friends against a minimum of three: the limit itself is enough. The login is still set
  // from the last case.
  Click(button->gameObject());
  EXPECT_FALSE(dialog->dialogSceneObject->activeInHierarchy());
  EXPECT_TRUE(map->dialog->gameObject()->activeInHierarchy());
}

// Open is not used here, because it would set the version to 1 and leave nothing to upgrade.
TEST_F(MenuScreensTest, TheMainMenuCentresItsFirstTabPointsTheHandAndUpgradesAnOldPlayer) {
  ZbPlayerSettings::instance().Model().version = 0;
  PlayerModel& model = ZbPlayerSettings::instance().Model();
  model.shownMainMenuTutorial = true;
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  navigation = TableTennisMainNavigation::instance();
  auto menu = navigation->startLayer->GetComponent<MainMenuLayer>();
  EXPECT_EQ(menu->firstTab, menu->multiplayerTab);
  auto hand = menu->hand;
  EXPECT_TRUE(hand->gameObject()->activeSelf());
  EXPECT_EQ(hand->pointToTransform, menu->multiplayerTab);
  engine::LogCapture log;
  // Centring waits for the fourth frame after the load: three frames log nothing, and the next one
  // does.
  Frames(3, 1.0f / 60.0f);
  EXPECT_FALSE(log.Contains("CENTER WIDGET ON SCROLL"));
  Frames(1, 1.0f / 60.0f);
  EXPECT_TRUE(log.Contains("CENTER WIDGET ON SCROLL MultiplayerTab"));
  EXPECT_EQ(ZbPlayerSettings::instance().Model().version, 1);
  Frames(120, 1.0f / 60.0f);
  // The spring brought the multiplayer tab to the middle of the scroll view.
  EXPECT_NEAR(menu->multiplayerTab->position().x, 960.0f, 0.5f);

  // After an online match the hand stays hidden; leaving the menu hides it as well.
  ZbPlayerSettings::instance().Model().multiplayerMatchPlayed = true;
  // The flag was written straight into the model; reloading the layer makes the menu read it
  // again.
  navigation->ReloadActiveLayer();
  EXPECT_FALSE(hand->gameObject()->activeSelf());
}

TEST_F(MenuScreensTest, TheBackKeyOnTheMainMenuAsksBeforeLeaving) {
  Open(true);
  engine::Runtime::Step();
  PressBack();
  auto dialog = UIDialog::instance();
  EXPECT_EQ(navigation->TopLayer(), dialog->dialogSceneObject);
  EXPECT_EQ(dialog->headerLabel->text(), "Exit App?");
  EXPECT_EQ(dialog->textLabel->text(), "Exit This App?");
  PressBack();  // the dialog is on top now: no second dialog
  // Two entries: the main menu and the one dialog.
  EXPECT_EQ(navigation->HistorySize(), 2);
  Click(dialog->noObject);
  EXPECT_EQ(Top(), MenuScene::kMainMenu);
  EXPECT_FALSE(engine::Runtime::quitRequested());
  PressBack();
  Click(dialog->yesObject);
  EXPECT_TRUE(engine::Runtime::quitRequested());
}

// The answers are the other way round from the main menu's exit dialog: here the "Yes" button
// reads "Stay" and keeps the game open, while "No" reads "Exit" and quits.
TEST_F(MenuScreensTest, TheTopLayersExitDialogStaysOrExits) {
  Open(true);
  auto top = GameObject::Create("Top");
  top->AddComponent<TopLayerEscape>();
  // Switched off before the push, so it is the navigation that brings the layer to life.
  top->SetActive(false);
  navigation->Push(top, true);
  engine::Runtime::Step();
  PressBack();
  auto dialog = TableTennisDialog::instance();
  EXPECT_EQ(navigation->TopLayer(), dialog->dialogSceneObject);
  EXPECT_EQ(dialog->headerLabel->text(), "Exit Game?");
  EXPECT_EQ(dialog->yesLabel->text(), "Stay");
  EXPECT_EQ(dialog->noLabel->text(), "Exit");
  EXPECT_FALSE(dialog->forceCancel->activeSelf());
  PressBack();
  EXPECT_EQ(navigation->HistorySize(), 3);  // one dialog only
  Click(dialog->YesNoObject->transform()->Find("Yes")->gameObject());
  EXPECT_EQ(navigation->TopLayer(), top);
  EXPECT_FALSE(engine::Runtime::quitRequested());
  PressBack();
  Click(dialog->YesNoObject->transform()->Find("No")->gameObject());
  EXPECT_TRUE(engine::Runtime::quitRequested());
}

TEST_F(MenuScreensTest, TheStartupPanelShowsOneStateAndItsButtonsContinueOrQuit) {
  Open(true);
  auto panel = navigation->startupLayer;
  // Pairs a method that shows a state with the object that state should switch on, both as member
  // pointers, so the pairs can be checked against one another.
  struct Case {
    void (StartupPanelController::*show)();
    Ref<GameObject> StartupPanelController::*state;
  };
  const Case cases[] = {{&StartupPanelController::Init, &StartupPanelController::syncing},
                        {&StartupPanelController::LogIn, &StartupPanelController::loggingIn},
                        {&StartupPanelController::DisplayCantReachServer, &StartupPanelController::cantReachServer},
                        {&StartupPanelController::DisplayVersionOutOfDate, &StartupPanelController::versionOutOfDate}};
  for (const Case& c : cases) {
    ((*panel).*(c.show))();
    // Four calls against four objects make 16 checks: the state just shown is on and the other
    // three are off, which also proves that the previous one was cleared.
    for (const Case& other : cases) EXPECT_EQ(((*panel).*(other.state))->activeSelf(), other.state == c.state);
  }
  navigation->Push(panel->gameObject(), false, true);
  panel->DisplayCantReachServer();
  Click(Find("StartupPanel/CantReachServer/Continue"));
  EXPECT_EQ(Top(), MenuScene::kMainMenu);
  EXPECT_TRUE(navigation->startLayer->activeSelf());

  navigation->Push(panel->gameObject(), false, true);
  panel->DisplayVersionOutOfDate();
  engine::LogCapture log;
  Click(Find("StartupPanel/VersionOutOfDate/Update"));
  EXPECT_EQ(Top(), MenuScene::kStartupPanel);
  // Update leaves the panel up, and its only trace here is a single info line.
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 1u);
  EXPECT_TRUE(SnapshotSyncManager::instance()->syncOnQuit);
  auto sync = SnapshotSyncManager::instance();
  panel->OnQuit();
  EXPECT_FALSE(sync->syncOnQuit);  // no sync on the way out
  EXPECT_TRUE(engine::Application::quitRequested());
  // Withdraws the request made by OnQuit, so the one checked at the end must come from the Quit
  // button.
  engine::Application::CancelQuit();
  Click(Find("StartupPanel/VersionOutOfDate/Quit"));
  EXPECT_TRUE(engine::Runtime::quitRequested());
}

TEST_F(MenuScreensTest, TheFreeCoinsButtonCollectsWhenReadyAndTellsTheWaitOtherwise) {
  // Pins the wall clock before the scene loads. Frames don't move it, so the countdown can be
  // compared to the second.
  engine::ScopedWallClock clock(engine::WallClock::kUnixEpochTicks +
                                1'800'000'000LL * engine::WallClock::kTicksPerSecond);
  Open(true);
  auto coins = Find("MainMenu/FreeCoins");
  auto container = coins->GetComponent<MainMenuCoinsContainer>();
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  ASSERT_TRUE(wallet->isNextCoinsActive());
  EXPECT_EQ(container->label->text(), "Free $50(Coin)");
  EXPECT_EQ(container->button->spriteName(), "btn-green");
  // Copied as a number before the click, so the 50 coins paid can be measured, and so can the
  // second click paying nothing.
  const int diamonds = ZbPlayerSettings::instance().Model().diamonds;
  Click(coins);
  EXPECT_EQ(ZbPlayerSettings::instance().Model().diamonds, diamonds + 50);
  EXPECT_EQ(container->button->spriteName(), "btn-red");
  EXPECT_EQ(container->label->text(), "04:00:00");
  Click(coins);
  auto dialog = UIDialog::instance();
  EXPECT_EQ(navigation->TopLayer(), dialog->dialogSceneObject);
  EXPECT_EQ(dialog->headerLabel->text(), "Not Available");
  EXPECT_EQ(dialog->textLabel->text(), "Free coins available in 04:00:00! Return than!");
  EXPECT_EQ(ZbPlayerSettings::instance().Model().diamonds, diamonds + 50);
  Click(dialog->okObject);
  EXPECT_EQ(Top(), MenuScene::kMainMenu);

  // The label follows the clock a quarter second at a time, and turns green when the time is up.
  engine::WallClock::Advance(90 * engine::WallClock::kTicksPerSecond);
  // Fifteen frames at 60 per second are the quarter second the label needs to refresh. Four hours
  // less the 90 s just passed leave 03:58:30.
  Frames(15, 1.0f / 60.0f);
  EXPECT_EQ(container->label->text(), "03:58:30");
  engine::WallClock::Advance(4 * 3600 * engine::WallClock::kTicksPerSecond);
  // The four hours come on top of the earlier 90 s, so the wait is over by a minute and a half.
  Frames(15, 1.0f / 60.0f);
  EXPECT_EQ(container->label->text(), "Free $50(Coin)");
  EXPECT_EQ(container->button->spriteName(), "btn-green");
}

TEST_F(MenuScreensTest, LoadingDotsStepOnceASecondAndWrapAfterThree) {
  auto go = GameObject::Create("Loading");
  // Kept inactive while the label and text are assigned, so the component finds both when it is
  // first enabled.
  go->SetActive(false);
  auto loading = go->AddComponent<LoadingText>();
  loading->label = go->AddComponent<ui::Label>();
  loading->loadingText = "Loading";
  go->SetActive(true);
  // The quarter second moves the readings off the whole seconds on which the dots change: they
  // fall at 0.25, 1.25, 2.25, 3.25 and 4.25 s.
  engine::Runtime::Step(0.25f);
  std::vector<std::string> shown;
  for (int second = 0; second < 5; ++second) {
    shown.push_back(loading->label->text());
    Frames(4, 0.25f);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));
  engine::Time::SetTimeScale(0.0f);  // scaled time: a pause holds the dots
  Frames(8, 0.25f);
  // The loop ended at 5.25 s, one dot into the second round. Two more seconds at time scale 0
  // leave it there.
  EXPECT_EQ(loading->label->text(), "Loading.");
}

TEST_F(MenuScreensTest, ThePlayersNameIsShownAsTypedWithoutReadingMarkup) {
  ZbPlayerSettings::instance().Model().name = "[FF0000]Red[-] Bob";
  Open(true);
  auto button = Find("MainMenu/PlayerButton")->GetComponent<PlayerButtonMain>();
  EXPECT_EQ(button->name->processedText(), "[FF0000]Red[-] Bob");
  // A single run means the colour tag did not split the name into differently styled pieces.
  ASSERT_EQ(button->name->runs().size(), 1u);
  EXPECT_EQ(button->stars->text(), std::to_string(ZbPlayerSettings::instance().Level()));
}

TEST_F(MenuScreensTest, TheIntroRevealsTheCharacterWaitsForATapAndHandsOverOnce) {
  // Begins with slowed time to show that opening the intro puts the scale back to 1; the waits
  // below are counted at that speed.
  engine::Time::SetTimeScale(0.3f);
  Open(false);
  auto intro = navigation->introScreen;
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(navigation->characterView->all->gameObject()->activeSelf());
  EXPECT_EQ(navigation->characterView->cameraLeader->position(), engine::Vector3(0, 1.4f, -3.0f));
  EXPECT_FALSE(intro->canContinueWidget->gameObject()->activeSelf());

  Tap({960, 540});    // too early: ignored
  // 31 steps of 0.05 s are 1.55 s, and the tap's two frames make up the rest.
  Frames(31, 0.05f);  // 1.6 s in all
  EXPECT_FALSE(intro->canContinue);
  EXPECT_FLOAT_EQ(intro->background->alpha(), 0.0f);
  Frames(3, 0.05f);  // 1.75 s
  EXPECT_FALSE(intro->canContinue);
  // Another 0.1 s brings it to about 1.85 s, so the intro starts accepting a tap somewhere after
  // 1.75 s.
  Frames(2, 0.05f);
  EXPECT_TRUE(intro->canContinue);
  EXPECT_TRUE(intro->canContinueWidget->gameObject()->activeSelf());

  // Read before the tap, because the exit moves the logo by offsetBackground from this point.
  const engine::Vector3 logoStart = intro->logo->transform()->localPosition();
  Tap({960, 540});
  EXPECT_FALSE(intro->canContinue);
  Tap({960, 540});  // a second tap during the exit is ignored
  Frames(10, 0.05f);
  EXPECT_EQ(intro->logo->transform()->localPosition(), logoStart + intro->offsetBackground);
  EXPECT_EQ(intro->logo->transform()->localScale(), intro->endScale);
  // The outfit screen opens as the first-run step, with the trainer's welcome above it.
  EXPECT_EQ(navigation->HistorySize(), 3);
  EXPECT_EQ(navigation->history[1].sceneObject->name(), MenuScene::kCustomisation);
  EXPECT_TRUE(navigation->history[2].isModal);
  EXPECT_EQ(navigation->history.front().sceneObject, navigation->startLayer);
}

// The same tap as in the first run, but with the tutorial done the intro only pops itself and
// opens no outfit screen.
TEST_F(MenuScreensTest, AfterTheTutorialTheIntroReturnsToTheScreenBelow) {
  Open(true);
  navigation->Push(navigation->introScreen->gameObject(), false, true);
  // Two seconds, past the wait of about 1.8 s, so the tap is accepted; the 0.6 s after it let the
  // exit finish.
  Frames(40, 0.05f);
  Tap({960, 540});
  Frames(12, 0.05f);
  EXPECT_EQ(Top(), MenuScene::kMainMenu);
  EXPECT_EQ(navigation->HistorySize(), 1);
}

}  // namespace
