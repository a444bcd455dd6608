// The game played as a new player plays it, with the mouse only, drawn off screen: the first
// start's tutorial, the menu, a career stage and its match on the autopilot, the result and back
// to the map; the shop, the settings, a training and the season calendar. The steps are a table;
// each taps a named control at its drawn centre (through the game's own ControlTapper), waits
// for what should follow and keeps a picture of the screen in screenshots/taps/.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/OffscreenBackend.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "platform/ZbKeyboardInput.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "screens/ControlTapper.h"
#include "screens/navigation/NavigationManager.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/testing/ControlTaps.h"
#include "shell/testing/OffscreenMatchTest.h"
#include "ui/UIInput.h"

namespace {

using engine::GameObject;
using engine::Ref;

std::string Top() {
  const Ref<NavigationManager> navigation = NavigationManager::instance();
  return navigation && navigation->TopLayer() ? navigation->TopLayer()->name() : std::string();
}
bool OnTop(const std::string& screen) { return Top() == screen; }
bool InScene(const std::string& scene) { return engine::SceneManager::activeSceneName() == scene; }
bool Shown(const std::string& control) {
  const Ref<GameObject> found = ControlTapper::Find(control);
  return found && found->activeInHierarchy();
}
// The settings' name field.
std::string TypedName() {
  const Ref<GameObject> field = ControlTapper::Find("Settings/Name");
  const Ref<ui::UIInput> input = field ? field->GetComponent<ui::UIInput>() : Ref<ui::UIInput>();
  return input ? input->value() : std::string();
}
int Coins() {
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  return wallet ? wallet->CurrencyCount(CurrencyType::coins) : -1;
}

struct Step {
  const char* name;             // the picture's name
  std::string tap;              // the control tapped (a ControlTapper name); empty: none
  std::function<bool()> until;  // what the step waits for
  int frames = ControlTapper::kDefaultFrames;
  bool escape = false;               // the back key instead of a tap
  std::function<void()> check = {};  // what holds once it is reached
};

class TapThroughTest : public shell_testing::OffscreenMatchTest {
 protected:
  void SetUp() override {
    OffscreenMatchTest::SetUp();
    // Beside the test program (the tests run in the source folder), or where TT_SCREENSHOT_DIR says.
    if (const char* dir = std::getenv("TT_SCREENSHOT_DIR"); dir != nullptr && *dir != '\0') {
      shots = std::filesystem::path(dir) / "taps";
    } else {
      std::error_code where;
      shots = std::filesystem::read_symlink("/proc/self/exe", where).parent_path() / "screenshots" / "taps";
    }
    std::error_code error;
    std::filesystem::create_directories(shots, error);
    // The platform's keyboard: the player types "Zed" into a text field.
    Seam<ZbKeyboardInput::TextInputShower>::Emplace(
        [](const std::string&, const std::string&) { ZbKeyboardInput::NotifyOfTextInput("Zed", true); });
  }
  void TearDown() override {
    Seam<ZbKeyboardInput::TextInputShower>::Reset();
    OffscreenMatchTest::TearDown();
  }
  void Screenshot(int index, const std::string& name) {
    engine::Display::backend().Present();
    char file[128];
    std::snprintf(file, sizeof file, "%02d-%s.png", index, name.c_str());
    EXPECT_TRUE(engine::WritePng((shots / file).string(), offscreen->frameWidth(), offscreen->frameHeight(),
                                 offscreen->Pixels()))
        << file;
  }
  // Runs the steps in order; a step that cannot tap its control or whose screen never comes
  // fails by its name and the tapper's reason.
  void Run(const std::vector<Step>& steps) {
    ControlTapper tapper;
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& step = steps[i];
      SCOPED_TRACE(step.name);
      if (step.escape) {
        control_taps::PressEscape();
        tapper.WaitFor(step.name, step.until, step.frames);
      } else if (step.tap.empty()) {
        tapper.WaitFor(step.name, step.until, step.frames);
      } else {
        tapper.Tap(step.tap, step.name, step.until, step.frames);
      }
      ControlTapper::State state = ControlTapper::State::Idle;
      do {
        engine::Runtime::Step();
        state = tapper.Update();
      } while (state != ControlTapper::State::Done && state != ControlTapper::State::Failed);
      if (state != ControlTapper::State::Done) Screenshot(static_cast<int>(i + 1), std::string(step.name) + "-failed");
      ASSERT_EQ(state, ControlTapper::State::Done) << step.name << ": " << tapper.error();
      // Let slides and fades end before the picture.
      for (int f = 0; f < 20; ++f) engine::Runtime::Step();
      Screenshot(static_cast<int>(i + 1), step.name);
      if (step.check) step.check();
    }
  }

  std::filesystem::path shots;
};

TEST_F(TapThroughTest, ANewPlayerTapsThroughTheTutorialACareerStageTheShopTheSettingsATrainingAndASeason) {
  engine::CommandLine::Set("autopilot", std::string("1"));
  engine::Random::InitState(3);
  GameScenes::Register();
  engine::SceneManager::LoadSceneNow(GameScenes::kSplashScene);
  int coinsBeforeBuying = 0;
  int starsBefore = 0;
  const std::vector<Step> steps = {
      // The first start: the tutorial match, played to its end on the autopilot.
      {"tutorial", "", [] { return InScene(ScreenNavigation::kMatchScene); }},
      {"tutorial-done", "", [] { return InScene(ScreenNavigation::kMenuScene); }, 60 * 600},
      // The menu's intro screen; its tap counts once "Tap to continue" shows.
      {"menu-intro", "", [] { return OnTop("IntroScreen") && Shown("IntroScreen/TapToContinue"); }},
      {"looks-greeting", "IntroScreen/TapArea", [] { return !OnTop("IntroScreen"); }},
      // A new player's look screen, greeted by the trainer; its Back leads to the name screen.
      {"looks", "TrainerDialog/OkButton", [] { return OnTop("Customisation"); }},
      {"name-and-flag", "Customisation/Back", [] { return OnTop("NameAndFlag"); }},
      {"after-name", "NameAndFlag/Back", [] { return !OnTop("NameAndFlag"); }},
      // The menu, its career tab, the first stage and its Play.
      {"menu", "", [] { return OnTop("MainMenu"); }, ControlTapper::kDefaultFrames, true},
      {"career-map", "MainMenu/Tabs/SingleplayerTab", [] { return OnTop("PlayerCareerLayer"); }},
      {"stage-dialog", "PlayerCareerLayer/View/Container/00000", [] { return Shown("PlayerCareerDialog"); },
       ControlTapper::kDefaultFrames, false,
       [&starsBefore] { starsBefore = PlayerCareer::instance().TotalNumberOfStars(); }},
      {"match", "PlayerCareerDialog/PlayButton", [] { return InScene(ScreenNavigation::kMatchScene); }},
      // Paused from the HUD's button, and resumed from its dialog.
      {"pause", "MatchUI/Pause", [] { return Shown("MatchUI/UIDialog/Window/Yes"); }},
      {"resume", "MatchUI/UIDialog/Window/Yes", [] { return !Shown("MatchUI/UIDialog/Window"); }},
      // The match on the autopilot (the first stage is the coach's lesson: no versus intro and no
      // statistics) up to its result.
      {"result", "", [] { return Shown("CareerWinDialog/Continue"); }, 60 * 600},
      // Back on the map, the new level is announced first.
      {"level-up", "CareerWinDialog/Continue", [] { return Shown("LevelUpScreen/TouchToContinue"); }},
      {"map-with-new-stars", "LevelUpScreen/TouchToContinue",
       [] { return OnTop("PlayerCareerLayer") && !Shown("LevelUpScreen"); }, ControlTapper::kDefaultFrames, false,
       [&starsBefore] { EXPECT_GT(PlayerCareer::instance().TotalNumberOfStars(), starsBefore); }},
      // The shop: a racket bought with coins.
      {"menu-again", "", [] { return OnTop("MainMenu"); }, ControlTapper::kDefaultFrames, true},
      {"shop", "MainMenu/Shop", [] { return OnTop("EquipmentShop"); }, ControlTapper::kDefaultFrames, false,
       [&coinsBeforeBuying] { coinsBeforeBuying = Coins(); }},
      // The header's food shop over it: an energy bar for 20 coins, paid from the wallet.
      {"food-shop", "Energy/FoodShop", [] { return OnTop("ItemShop"); }, ControlTapper::kDefaultFrames, false,
       [&coinsBeforeBuying] { coinsBeforeBuying = Coins(); }},
      {"food-bought", "ItemShop/FoodPage/Grid/00000", [&coinsBeforeBuying] { return Coins() < coinsBeforeBuying; },
       ControlTapper::kDefaultFrames, false,
       [&coinsBeforeBuying] { EXPECT_EQ(Coins(), coinsBeforeBuying - 20) << "the energy bar's price"; }},
      {"food-shop-again", "TableTennisDialog/Ok/OkButton", [] { return OnTop("ItemShop"); }},
      {"shop-again", "ItemShop/Back", [] { return OnTop("EquipmentShop"); }},
      {"shop-left", "EquipmentShop/Back", [] { return OnTop("MainMenu"); }},
      // The settings: the name typed on the keyboard, then Done.
      {"settings", "MainMenu/Settings", [] { return OnTop("Settings"); }},
      {"settings-name", "Settings/Name", [] { return TypedName() == "Zed"; }},
      {"settings-done", "Settings/Done", [] { return OnTop("MainMenu"); }, ControlTapper::kDefaultFrames, false,
       [] { EXPECT_EQ(ZbPlayerSettings::instance().Model().name.value_or(""), "Zed"); }},
      // The season calendar: an event's tournament.
      {"season-calendar", "MainMenu/SeasonsButton", [] { return OnTop("CareerSeasonLayer"); }},
      {"season-event", "CareerSeasonLayer/View/Table/00000/Table/SeasonEventButton",
       [] { return OnTop("SeasonTournamentLayer"); }},
      {"season-calendar-again", "", [] { return OnTop("CareerSeasonLayer"); }, ControlTapper::kDefaultFrames, true},
      {"menu-after-season", "", [] { return OnTop("MainMenu"); }, ControlTapper::kDefaultFrames, true},
      // The trainings: one started, its match loading under the trainer's word.
      {"trainings", "MainMenu/Trainings", [] { return OnTop("Trainings"); }},
      {"training-begin", "Trainings/Gym/Scroll/Grid/00000", [] { return Shown("TrainerDialog/OkButton"); }},
      {"training-match", "TrainerDialog/OkButton",
       [] { return OnTop("GameScreen") && !Shown("TrainerDialog/OkButton"); }, ControlTapper::kDefaultFrames},
  };
  ASSERT_NO_FATAL_FAILURE(Run(steps));
}

}  // namespace
