// Every control the menu binds to a method, in the menu scene the game builds: reached by taps
// from the main menu, a mouse tap at its drawn centre runs the method, a tap just outside it does
// not. One test per row, named by the row, so a missing binding fails by its name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "core/testing/SeamOverride.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "match/ball/MatchBall.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "platform/ZbKeyboardInput.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/screens/IntroLayer.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/economy/WalletManager.h"
#include "progression/seasons/SeasonTournamentLayer.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "shell/GameScenes.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/testing/ControlTaps.h"
#include "shell/testing/MenuSceneTest.h"
#include "ui/Label.h"
#include "ui/ScreenPainter.h"
#include "ui/UIInput.h"
#include "ui/Widget.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Turns a row's short path into the full one: "Settings/Done" becomes the menu scene's name
// followed by " UI/Settings/Done".
std::string Under(const std::string& path) { return std::string(ScreenNavigation::kMenuScene) + " UI/" + path; }
Ref<GameObject> Find(const std::string& path) { return GameObject::Find(Under(path)); }

// Empty when there is no navigation or no layer on it, so a comparison with a screen's name fails
// instead of reading through null.
std::string Top() {
  const auto navigation = TableTennisMainNavigation::instance();
  return navigation && navigation->TopLayer() ? navigation->TopLayer()->name() : std::string();
}
// A missing object counts as not shown, and so does an active one below an inactive parent.
bool Shown(const std::string& path) {
  const Ref<GameObject> object = Find(path);
  return object && object->activeInHierarchy();
}
PlayerModel& Model() { return ZbPlayerSettings::instance().Model(); }
// A missing label yields a text naming the path, which then appears in the failure message in
// place of the expected value.
std::string LabelText(const std::string& path) {
  const Ref<GameObject> object = Find(path);
  const Ref<ui::Label> label = object ? object->GetComponent<ui::Label>() : Ref<ui::Label>();
  return label ? label->text() : std::string("(no label at " + path + ")");
}
// Raised by both match loaders that the fixture installs. It sits outside the fixture because the
// rows observe it through a plain function.
int matchLoads = 0;

// Whether any label on the control or below it shows the caption.
bool HasCaption(const Ref<GameObject>& control, const std::string& caption) {
  // Walks the control's subtree with an explicit stack. The caption may be a part of a label's
  // text: "Play" is also found in "Play again". An empty caption would match the first active
  // label, so the tests skip the call for it.
  std::vector<Ref<engine::Transform>> open{control->transform()};
  while (!open.empty()) {
    const Ref<engine::Transform> t = open.back();
    open.pop_back();
    if (const auto label = t->gameObject()->GetComponent<ui::Label>();
        label && label->gameObject()->activeInHierarchy() && label->text().find(caption) != std::string::npos)
      return true;
    for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
  }
  return false;
}

// A step that drags the rooms' row to the right, bringing its first cards into view.
constexpr const char* kRoomsToTheLeft = "drag>RoomSelect/Rooms";

// The tests call observe before and after the tap and need the first answer to differ from expect.
// A row whose state already holds on arrival therefore fails, even if its control works. The rows
// are filled by position, so the order of the fields matters.
struct Binding {
  const char* name;                      // the row's test name: screen, control, method
  std::vector<const char*> open;         // taps from the main menu that reach the screen
  const char* control;                   // below the menu scene's screen root
  const char* caption;                   // shown on the control (empty: a picture or a card)
  std::function<std::string()> observe;  // what the bound method changes
  std::string expect;                    // its value once the method ran
};

// What the rows observe.
// The top layer's name; for a dialog its header too.
std::string TopLayer() {
  // Dialogs share the layer name "Window", so that name alone can't tell them apart. A holder with
  // its own name is added in brackets, as in "Window (TrainerDialog)"; below the common
  // "TableTennisDialog" the header's text is used, as in "Window (No internet connection)".
  const std::string top = Top();
  if (top != "Window") return top;
  // Needs no null check: Top() can answer "Window" only when the navigation and its top layer
  // exist.
  const auto navigation = TableTennisMainNavigation::instance();
  if (const auto holder = navigation->TopLayer()->transform()->parent();
      holder && holder->gameObject()->name() != "TableTennisDialog")
    return top + " (" + holder->gameObject()->name() + ")";
  // Searches the labels of the whole scene, not just the dialog's, and takes the first active one
  // named "Header". A second active "Header" elsewhere could be picked instead.
  for (const auto& label : engine::Object::FindObjectsOfType<ui::Label>()) {
    if (label->gameObject()->name() == "Header" && label->gameObject()->activeInHierarchy())
      return top + " (" + label->text() + ")";
  }
  // Without an active header the bare "Window" is returned, which fails a row that expects a
  // particular dialog.
  return top;
}
// The saved flag is negative, so a set flag reads as "off".
std::string Notifications() { return Model().notificationsOff ? "off" : "on"; }
// Values other than LeftHand read as "right".
std::string Hand() { return Model().handedness == HandednessSettings::LeftHand ? "left" : "right"; }
std::string MatchLoads() { return std::to_string(matchLoads); }
// Reads the input's stored value, not a label, so the row proves that the keyboard's answer
// reached the field.
std::string TypedName() {
  const Ref<GameObject> field = Find("Settings/Name");
  const Ref<ui::UIInput> input = field ? field->GetComponent<ui::UIInput>() : Ref<ui::UIInput>();
  return input ? input->value() : std::string();
}
// The flag the settings' carousel shows.
std::string ShownFlag() {
  // The carousel's entries are children of this object, and the first one switched on gives the
  // answer. Its own flag is read, so an entry still counts while a parent is hidden.
  const Ref<GameObject> flags = Find("Settings/Flags");
  for (int i = 0; flags && i < flags->transform()->childCount(); ++i) {
    const Ref<GameObject> entry = flags->transform()->GetChild(i)->gameObject();
    if (entry->activeSelf()) return entry->name();
  }
  return {};
}

// Runs while the tests are being registered, before a scene is loaded. The rows therefore hold
// functions to call later; a value read here would be taken too early. Expected values such as
// "60", "40" and "Zed" depend on what the fixture below sets up.
std::vector<Binding> Bindings() {
  return {
      // The main menu's tabs and squares.
      {"MainMenu_CareerTab_OpensTheCareerMap",
       {},
       "MainMenu/Tabs/SingleplayerTab",
       "Career",
       TopLayer,
       "PlayerCareerLayer"},
      {"MainMenu_OnlineTab_OpensTheRooms", {}, "MainMenu/Tabs/MultiplayerTab", "Online", TopLayer, "RoomSelect"},
      {"MainMenu_PlayerButton_OpensNameAndFlag", {}, "MainMenu/PlayerButton", "", TopLayer, "NameAndFlag"},
      {"MainMenu_Customise_OpensTheOutfits", {}, "MainMenu/Customise", "Customise", TopLayer, "Customisation"},
      {"MainMenu_Shop_OpensTheEquipmentShop", {}, "MainMenu/Shop", "Shop", TopLayer, "EquipmentShop"},
      {"MainMenu_Coins_OpensTheCurrencyStore", {}, "MainMenu/Coins", "Coins", TopLayer, "CurrencyStore"},
      {"MainMenu_Training_OpensTheTrainings", {}, "MainMenu/Trainings", "Training", TopLayer, "Trainings"},
      {"MainMenu_Skills_OpensTheSpecialSkills", {}, "MainMenu/Skills", "Skills", TopLayer, "SpecialSkills"},
      {"MainMenu_Seasons_OpensTheSeasonCalendar",
       {},
       "MainMenu/SeasonsButton",
       "Seasons",
       TopLayer,
       "CareerSeasonLayer"},
      {"MainMenu_Players_OpensThePlayerList", {}, "MainMenu/PlayersButton", "Players", TopLayer, "PlayerListLayer"},
      {"MainMenu_League_OpensTheLeague", {}, "MainMenu/LeagueButton", "", TopLayer, "League"},
      {"MainMenu_Competition_OpensTheLeaderboards",
       {},
       "MainMenu/Competition",
       "",
       [] { return std::string(Shown("Leaderboards") ? "shown" : "-"); },
       "shown"},
      {"MainMenu_Profile_OpensTheProfile", {}, "MainMenu/Profile", "Profile", TopLayer, "Profile"},
      {"MainMenu_Settings_OpensTheSettings", {}, "MainMenu/Settings", "Settings", TopLayer, "Settings"},
      {"MainMenu_Looks_OpensTheLooks", {}, "MainMenu/Looks", "Looks", TopLayer, "Looks"},
      {"MainMenu_Achievements_OpensTheAchievements",
       {},
       "MainMenu/Achievements",
       "Achievements",
       TopLayer,
       "Achievements"},
      {"MainMenu_Story_OpensTheStoryAchievements", {}, "MainMenu/Story", "Story", TopLayer, "StoryAchievements"},
      {"MainMenu_Messages_OpensTheInbox",
       {},
       "MainMenu/Inbox/ShowMessages",
       "Messages",
       [] { return std::string(Shown("MainMenu/Inbox/Display") ? "shown" : "-"); },
       "shown"},

      // The career map and its stage dialog.
      {"CareerMap_StageButton_OpensTheStageDialog",
       {"MainMenu/Tabs/SingleplayerTab"},
       "PlayerCareerLayer/View/Container/00000",
       "",
       [] { return std::string(Shown("PlayerCareerLayer/PlayerCareerDialog") ? "shown" : "-"); },
       "shown"},
      {"StageDialog_Play_LoadsTheMatch",
       {"MainMenu/Tabs/SingleplayerTab", "PlayerCareerLayer/View/Container/00000"},
       "PlayerCareerLayer/PlayerCareerDialog/PlayButton",
       "Play",
       MatchLoads,
       "1"},
      {"StageDialog_Close_ReturnsToTheMap",
       {"MainMenu/Tabs/SingleplayerTab", "PlayerCareerLayer/View/Container/00000"},
       "PlayerCareerLayer/PlayerCareerDialog/CloseButton",
       "Close",
       TopLayer,
       "PlayerCareerLayer"},

      // The shops.
      {"EquipmentShop_ShoesTab_ShowsTheShoes",
       {"MainMenu/Shop"},
       "EquipmentShop/Tabs/ShoesTab",
       "",
       [] { return std::string(Shown("EquipmentShop/Tabs/Shoes") ? "shoes" : "-"); },
       "shoes"},
      {"EquipmentShop_Stage_OpensTheRacketShop",
       {"MainMenu/Shop"},
       "EquipmentShop/Stage",
       "Stage",
       TopLayer,
       "RacketShop"},
      {"EquipmentShop_Back_ReturnsToTheMenu", {"MainMenu/Shop"}, "EquipmentShop/Back", "", TopLayer, "MainMenu"},
      {"CurrencyStore_CashTab_ShowsTheCashPacks",
       {"MainMenu/Coins"},
       "CurrencyStore/Tabs/CashTab",
       "",
       [] { return std::string(Shown("CurrencyStore/Tabs/CashTabPage") ? "cash" : "-"); },
       "cash"},

      // The settings.
      {"Settings_Notifications_Toggles",
       {"MainMenu/Settings"},
       "Settings/Notifications",
       "Notifications",
       Notifications,
       "off"},
      {"Settings_LeftHand_PicksTheLeftHand", {"MainMenu/Settings"}, "Settings/Hand/Left", "Left", Hand, "left"},
      {"Settings_MusicUp_RaisesTheMusic",
       {"MainMenu/Settings"},
       "Settings/Options/Table/Music/Up",
       "+",
       [] { return LabelText("Settings/Options/Table/Music/Value"); },
       "60"},
      {"Settings_SoundDown_LowersTheSound",
       {"MainMenu/Settings"},
       "Settings/Options/Table/Sfx/Down",
       "-",
       [] { return LabelText("Settings/Options/Table/Sfx/Value"); },
       "40"},
      // The keyboard below answers the field's text dialog with "Zed".
      {"Settings_NameField_OpensTheKeyboard", {"MainMenu/Settings"}, "Settings/Name", "Ann", TypedName, "Zed"},
      {"Settings_NextFlag_TurnsTheFlags", {"MainMenu/Settings"}, "Settings/NextFlag", ">", ShownFlag, "China"},
      {"Settings_Done_ReturnsToTheMenu", {"MainMenu/Settings"}, "Settings/Done", "Done", TopLayer, "MainMenu"},
      {"Settings_Coupon_OpensTheCoupon", {"MainMenu/Settings"}, "Settings/Coupon", "Coupon", TopLayer, "Coupon"},

      // The trainings.
      // The training's screen opens under the trainer's word.
      {"Trainings_Card_StartsItsTraining",
       {"MainMenu/Trainings"},
       "Trainings/Gym/Scroll/Grid/00000",
       "",
       TopLayer,
       "Window (TrainerDialog)"},
      {"Trainings_Back_ReturnsToTheMenu", {"MainMenu/Trainings"}, "Trainings/Back", "Back", TopLayer, "MainMenu"},

      // The season calendar.
      {"SeasonCalendar_Event_OpensTheTournament",
       {"MainMenu/SeasonsButton"},
       "CareerSeasonLayer/View/Table/00000/Table/SeasonEventButton",
       "",
       TopLayer,
       "SeasonTournamentLayer"},
      {"SeasonTournament_Play_LoadsTheMatch",
       {"MainMenu/SeasonsButton", "CareerSeasonLayer/View/Table/00000/Table/SeasonEventButton"},
       "SeasonTournamentLayer/PlayButton",
       "Play",
       MatchLoads,
       "1"},

      // The profile and the social screens.
      {"Profile_Back_ReturnsToTheMenu", {"MainMenu/Profile"}, "Profile/Back", "Back", TopLayer, "MainMenu"},
      {"Profile_RacketLink_OpensTheServers",
       {"MainMenu/Profile"},
       "Profile/SeeDetectedServers",
       "Racket link",
       [] { return engine::SceneManager::activeSceneName(); },
       "ServerDetectionDemo"},

      // The online rooms.
      {"RoomSelect_Back_ReturnsToTheMenu",
       {"MainMenu/Tabs/MultiplayerTab"},
       "RoomSelect/Back",
       "Back",
       TopLayer,
       "MainMenu"},
      {"RoomSelect_TrainingCard_OpensTheTrainingChoice",
       {"MainMenu/Tabs/MultiplayerTab", kRoomsToTheLeft},
       "RoomSelect/Rooms/Table/b",
       "",
       TopLayer,
       "TrainingSelect"},
      // Offline, the lobby says so; its Ok leaves the lobby.
      {"RoomSelect_RoomCard_OpensTheLobby",
       {"MainMenu/Tabs/MultiplayerTab"},
       "RoomSelect/Rooms/Table/c",
       "",
       TopLayer,
       "Window (No internet connection)"},
      {"MultiplayerLobby_OfflineOk_ReturnsToTheRooms",
       {"MainMenu/Tabs/MultiplayerTab", "RoomSelect/Rooms/Table/c"},
       "Dialogs/TableTennisDialog/Window/Ok/OkButton",
       "Ok",
       TopLayer,
       "RoomSelect"},
  };
}

// Prepares the saved player and the replaced seams through the base fixture's two hooks, then
// offers the steps by which a row reaches its screen.
class ControlBindingsTest : public shell_testing::MenuSceneTest, public ::testing::WithParamInterface<Binding> {
 protected:
  void BeforeMenuLoads(PlayerModel& model) override {
    // The start values behind two rows: one tap on the music's Up must turn 50 into "60", one on
    // the sound's Down must turn 50 into "40". Change them together with those rows.
    model.musicVolume = 50.0f;
    model.sfxVolume = 50.0f;
  }
  void AfterSave() override {
    ZbPlayerSettings::instance().walletManager()->AddCurrency(CurrencyType::coins, 5000);
    ZbPlayerSettings::instance().walletManager()->AddCurrency(CurrencyType::diamonds, 100);
    // The counter outlives a test. Without this, the second row that loads a match would already
    // read "1" before its tap and fail.
    matchLoads = 0;
    // The platform's keyboard: the player types "Zed".
    Seam<ZbKeyboardInput::TextInputShower>::Emplace(
        [](const std::string&, const std::string&) { ZbKeyboardInput::NotifyOfTextInput("Zed", true); });
    // Both loaders count the call and drop the parameters, so Play starts no match and the menu
    // scene stays. The rows expect exactly "1", so a control that ran its method twice would fail
    // with "2".
    Seam<PlayerCareerLayer::MatchLoader>::Emplace([](std::shared_ptr<MatchParameters::MatchParams>) { ++matchLoads; });
    Seam<SeasonTournamentLayer::MatchLoader>::Emplace(
        [](std::shared_ptr<MatchParameters::MatchParams>) { ++matchLoads; });
  }
  // A finger's drag across a scroll view, from its centre.
  static void Drag(const std::string& path, float dx) {
    // An object without a widget has no rectangle to aim at; the drag then starts from the middle
    // of the screen.
    const Ref<GameObject> view = Find(path);
    ASSERT_TRUE(view) << path;
    const Ref<ui::Widget> widget = view->GetComponent<ui::Widget>();
    const engine::Vector2 from = widget
                                     ? engine::Vector2(ui::ScreenPainter::ScreenRectOf(*widget).center())
                                     : engine::Vector2(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    control_taps::Drag(from, from + engine::Vector2(dx, 0));
    Settle();
  }
  // Steps must go through here, not straight to TapControl, because a row may mix taps and drags.
  static void Step(const std::string& step) {
    // Tests for the prefix at position 0 and cuts its five characters: "drag>RoomSelect/Rooms"
    // drags "RoomSelect/Rooms" by 900 to the right. Other steps are paths to tap.
    if (step.rfind("drag>", 0) == 0) {
      Drag(step.substr(5), 900.0f);
    } else {
      TapControl(step);
    }
  }
  // Tap() answers with the reason when it can't tap, and with an empty string otherwise. The
  // assertion leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
  // test as well.
  static void TapControl(const std::string& path) {
    const std::string refusal = control_taps::Tap(Under(path));
    ASSERT_EQ(refusal, "");
    Settle();
  }

 private:
  // The seams filled in AfterSave are put back when the test ends: the next test in the process
  // finds the program's own registrations, not this test's "Zed" keyboard or match counters.
  SeamOverride<ZbKeyboardInput::TextInputShower> keepKeyboard_;
  // These members are built with the fixture, before SetUp() can reach AfterSave(), and go after
  // TearDown(). A further seam filled in AfterSave() needs its own member here.
  SeamOverride<PlayerCareerLayer::MatchLoader> keepCareerLoader_;
  SeamOverride<SeasonTournamentLayer::MatchLoader> keepSeasonLoader_;
};

TEST_P(ControlBindingsTest, ATapAtTheControlsCentreRunsItsMethod) {
  const Binding& row = GetParam();
  // A failed step ends the test at once, so later steps don't tap on the wrong screen and bury the
  // first cause.
  for (const char* step : row.open) ASSERT_NO_FATAL_FAILURE(Step(step)) << "on the way to " << row.control;
  const Ref<GameObject> control = Find(row.control);
  ASSERT_TRUE(control) << row.control << " is missing";
  // Looks at the first character, so a row without a caption must give "" and not a null pointer.
  if (*row.caption) {
    EXPECT_TRUE(HasCaption(control, row.caption)) << row.control << " lacks its caption " << row.caption;
  }
  const std::string before = row.observe();
  // Without this check a control that does nothing would pass whenever the expected state already
  // held.
  ASSERT_NE(before, row.expect) << "already so before the tap";

  // Just outside: nothing.
  const auto outside = control_taps::JustOutside(control);
  // A control that has no point beside it to tap fails its row here; the check is not skipped.
  ASSERT_TRUE(outside.has_value());
  control_taps::TapAt(*outside);
  Settle();
  EXPECT_EQ(row.observe(), before) << "a tap beside " << row.control << " ran its method";
  // Taps that land elsewhere may have moved the screen: start again from the same place.
  if (row.observe() != before) return;

  // Taps from where the outside tap left the menu, without repeating the opening steps.
  ASSERT_NO_FATAL_FAILURE(TapControl(row.control));
  EXPECT_EQ(row.observe(), row.expect) << row.control;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in Binding's namespace.
// Failures then show the row's name instead of the raw bytes of the struct.
void PrintTo(const Binding& row, std::ostream* out) { *out << row.name; }

// The row's name becomes the end of the test's name, as in
// "Menu/ControlBindingsTest.ATapAtTheControlsCentreRunsItsMethod/Settings_Done_ReturnsToTheMenu".
// GoogleTest accepts only letters, digits and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Menu, ControlBindingsTest, ::testing::ValuesIn(Bindings()),
                         [](const ::testing::TestParamInfo<Binding>& info) { return std::string(info.param.name); });

// The match scene's controls, in the seeded headless match on the autopilot: each row starts
// once the rally is under way.
struct MatchBinding {
  const char* name;
  // Plain taps only: the "drag>" prefix of the menu rows is not understood here.
  std::vector<const char*> open;  // taps (paths below the match's HUD) that reach the control
  const char* control;
  const char* caption;
  std::function<std::string()> observe;
  std::string expect;
};

void PrintTo(const MatchBinding& row, std::ostream* out) { *out << row.name; }

// Ends with a slash so that a row's path can be appended directly: "Pause" gives
// "Match/MatchUI/Pause".
constexpr const char* kHud = "Match/MatchUI/";
std::string PauseDialog() {
  const Ref<GameObject> window = GameObject::Find(std::string(kHud) + "UIDialog/Window");
  const Ref<GameObject> header = GameObject::Find(std::string(kHud) + "UIDialog/Window/Header");
  // A window that exists but is hidden reads the same as none, so "-" is the state before the
  // pause.
  if (!window || !window->activeInHierarchy()) return "-";
  return header ? header->GetComponent<ui::Label>()->text() : "shown";
}
// Compares with exactly zero; a slowed clock still counts as running.
std::string Clock() { return engine::Time::timeScale() == 0.0f ? "stopped" : "running"; }
std::string Scene() { return engine::SceneManager::activeSceneName(); }

// The Resume row, traced: tapping "Pause" makes Clock() read "stopped", which differs from the
// expected "running"; the tap on "Yes" must then bring it back to "running".
std::vector<MatchBinding> MatchBindings() {
  return {
      {"Hud_Pause_OpensThePauseDialog", {}, "Pause", "", PauseDialog, "Paused"},
      {"PauseDialog_Resume_RunsTheClockAgain", {"Pause"}, "UIDialog/Window/Yes", "Resume", Clock, "running"},
      {"PauseDialog_Menu_LeavesTheMatch", {"Pause"}, "UIDialog/Window/No", "Menu", Scene, ScreenNavigation::kMenuScene},
  };
}

// Loads the match scene instead of the menu, on top of the saved player, and undoes the
// process-wide settings afterwards.
class MatchControlBindingsTest : public SavedPlayerTest, public ::testing::WithParamInterface<MatchBinding> {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    // Drops parameters left by an earlier test before the scene is loaded.
    MatchParameters::InitParameters(nullptr);
    MenuParameters::InitParameters(nullptr);
    engine::CommandLine::Clear();
    engine::CommandLine::Set("match", std::string());
    engine::CommandLine::Set("autopilot", std::string("1"));
    // A fixed seed set before the load makes the rows start from the same random sequence.
    engine::Random::InitState(7);
    // The menu scene has to be known too, because the Menu row leaves the match for it.
    GameScenes::Register();
    HeadlessMatch::Register();
    engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
    if (auto report = engine::Object::FindObjectOfType<MatchReport>()) report->quitWhenDone = false;
  }
  void TearDown() override {
    engine::CommandLine::Clear();
    MatchParameters::InitParameters(nullptr);
    MenuParameters::InitParameters(nullptr);
    // A quit request belongs to the application, not to the scene, so one left pending would be
    // seen by the next test in the process.
    engine::Application::CancelQuit();
    SavedPlayerTest::TearDown();
  }
  // Counts frames, not game time, so it also works while the pause dialog holds the clock at zero.
  static void Settle() {
    for (int i = 0; i < 10; ++i) engine::Runtime::Step();
  }
  // Until the rally is under way with the pause button up (at most a minute of play); the versus
  // intro is tapped through as a player does, once its continue control shows.
  static bool InPlay() {
    // 3,600 steps at most; running out gives false, which the test turns into a failure.
    for (int frame = 0; frame < 60 * 60; ++frame) {
      engine::Runtime::Step();
      // The intro can be there before its continue control is shown, so both are checked before
      // the tap.
      if (const auto intro = engine::Object::FindObjectOfType<IntroLayer>();
          intro && intro->touchToContinue && intro->touchToContinue->activeInHierarchy()) {
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(control_taps::Tap(ControlTapper::PathOf(intro->touchToContinue)), "");
      }
      // Looked up again in each frame, since the objects may appear only as the match gets going.
      // The condition below tests the chain from the left, so a missing link just means another
      // frame.
      const auto starter = engine::Object::FindObjectOfType<TableTennisGameStartScript>();
      const Ref<GameObject> pause = GameObject::Find(std::string(kHud) + "Pause");
      if (starter && starter->match && starter->match->ball && starter->match->ball->isBallInGame() && pause &&
          pause->activeInHierarchy())
        return true;
    }
    return false;
  }
};

TEST_P(MatchControlBindingsTest, ATapAtTheControlsCentreRunsItsMethod) {
  const MatchBinding& row = GetParam();
  // The pause button has to be up before the first tap, since the rows begin with it.
  ASSERT_TRUE(InPlay());
  for (const char* step : row.open) {
    // Tapped directly in the test's body, so the assertion itself ends the test when a step is
    // refused.
    ASSERT_EQ(control_taps::Tap(kHud + std::string(step)), "") << "on the way to " << row.control;
    Settle();
  }
  const Ref<GameObject> control = GameObject::Find(kHud + std::string(row.control));
  ASSERT_TRUE(control) << row.control << " is missing";
  if (*row.caption) {
    EXPECT_TRUE(HasCaption(control, row.caption)) << row.control << " lacks its caption " << row.caption;
  }
  // For the Resume row this reads "stopped", for the Menu row the match scene's name.
  const std::string before = row.observe();
  ASSERT_NE(before, row.expect) << "already so before the tap";
  const auto outside = control_taps::JustOutside(control);
  ASSERT_TRUE(outside.has_value());
  // For the dialog's rows this also shows that a tap beside the button neither resumes nor leaves
  // the match.
  control_taps::TapAt(*outside);
  Settle();
  EXPECT_EQ(row.observe(), before) << "a tap beside " << row.control << " ran its method";
  ASSERT_EQ(control_taps::Tap(kHud + std::string(row.control)), "");
  Settle();
  // Judged by the observed state and not by the control, which in the Menu row belongs to the
  // scene just left.
  EXPECT_EQ(row.observe(), row.expect) << row.control;
}

// The prefix "Match" sets these tests apart from the "Menu" ones, so a filter can run either group
// alone.
INSTANTIATE_TEST_SUITE_P(Match, MatchControlBindingsTest, ::testing::ValuesIn(MatchBindings()),
                         [](const ::testing::TestParamInfo<MatchBinding>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
