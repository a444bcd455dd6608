// Every screen the menu scene builds and the match's display, drawn off screen (Mesa) at four
// window sizes and read back: the text the skin colours reads on what lies under it, nothing lies
// outside the window, labels side by side keep apart and no screen is one flat colour.
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/OffscreenBackend.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "shell/GameScenes.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/testing/ScreenChecks.h"

namespace {

using Size = std::pair<int, int>;

std::string SizeName(const Size& size) { return std::to_string(size.first) + "x" + std::to_string(size.second); }

class ScreenReadabilityTest : public SavedPlayerTest, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    engine::Screen::SetResolution(GetParam().first, GetParam().second);
    auto backend = engine::OffscreenBackend::Create();
    ASSERT_NE(backend, nullptr) << "Mesa's off-screen renderer is needed";
    offscreen = backend.get();
    engine::Display::SetBackend(std::move(backend));
    MenuParameters::InitParameters(nullptr);
    MatchParameters::InitParameters(nullptr);
  }
  void TearDown() override {
    engine::Display::Reset();
    engine::CommandLine::Clear();
    MenuParameters::InitParameters(nullptr);
    MatchParameters::InitParameters(nullptr);
    SavedPlayerTest::TearDown();
    engine::Screen::Reset();
  }
  // Draws the frame (its text too, into TT_SCREENSHOT_DIR when set, for a look) and checks it.
  void Check(const std::string& screen) {
    if (const char* dir = std::getenv("TT_SCREENSHOT_DIR"); dir != nullptr && *dir != '\0') {
      shell_testing::Save(shell_testing::Draw(*offscreen, true),
                          std::string(dir) + "/" + screen + "-" + SizeName(GetParam()) + ".png");
    }
    const shell_testing::Shot under = shell_testing::Draw(*offscreen, false);
    if (const char* dir = std::getenv("TT_SCREENSHOT_DIR"); dir != nullptr && *dir != '\0') {
      shell_testing::Save(under, std::string(dir) + "/" + screen + "-" + SizeName(GetParam()) + "-under.png");
    }
    for (const std::string& fault : shell_testing::ReadabilityFaults(under)) {
      ADD_FAILURE() << screen << " at " << SizeName(GetParam()) << ": " << fault;
    }
    ++checked;
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step();
  }

  engine::OffscreenBackend* offscreen = nullptr;
  int checked = 0;
};

TEST_P(ScreenReadabilityTest, EveryScreenOfTheMenuReads) {
  GameScenes::Register();
  PlayerModel& model = ZbPlayerSettings::instance().Model();
  model.shownMainMenuTutorial = true;
  model.version = 1;
  ZbPlayerSettings::instance().Save();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene));
  Frames(20);
  const auto navigation = TableTennisMainNavigation::instance();
  ASSERT_TRUE(navigation);
  Check("MainMenu");

  // Every screen of the navigation, pushed over the main menu and popped again.
  std::vector<engine::Ref<engine::GameObject>> screens;
  for (const auto& entry : navigation->objects) {
    if (entry.isScreen && entry.sceneObject) screens.push_back(entry.sceneObject);
  }
  ASSERT_GT(screens.size(), 20u);
  for (const engine::Ref<engine::GameObject>& screen : screens) {
    if (!screen) continue;
    navigation->Push(screen, true);
    Frames(8);
    Check(screen->name());
    navigation->Pop(true, true);
    Frames(2);
  }

  // The career map with its stage dialog open on the current stage.
  ASSERT_TRUE(navigation->careerLayer);
  navigation->Push(navigation->careerLayer, false, true);
  Frames(8);
  Check("CareerMap");
  const auto career = navigation->careerLayer->GetComponent<PlayerCareerLayer>();
  ASSERT_TRUE(career);
  ASSERT_TRUE(career->currentButton());
  career->currentButton()->OnClick();
  Frames(8);
  Check("CareerMapStageDialog");
  navigation->Pop(true, true);
  Frames(2);

  // A dialog with a long message over the main menu.
  const auto dialog = TableTennisDialog::instance();
  ASSERT_TRUE(dialog);
  dialog->ShowYesNo("Not enough energy",
                    "You need more energy to play this match. Wait for it to refill, or buy a drink in the shop "
                    "to refill it at once.",
                    "Shop", "Later", nullptr);
  Frames(8);
  Check("Dialog");
  EXPECT_GT(checked, 20);
}

// The match's display during a rally, and its end banner once the match is over.
TEST_P(ScreenReadabilityTest, TheMatchDisplayAndItsEndBannerRead) {
  engine::CommandLine::Set("match", std::string());
  engine::CommandLine::Set("autopilot", std::string("1"));
  engine::CommandLine::Set("points", std::string("2"));
  engine::Random::InitState(7);
  HeadlessMatch::Register();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene));
  const auto report = engine::Object::FindObjectOfType<MatchReport>();
  ASSERT_TRUE(report);
  report->quitWhenDone = false;
  Frames(360);
  Check("Match");
  bool over = false;
  for (int frame = 0; frame < 60 * 120 && !over; ++frame) {
    engine::Runtime::Step();
    over = report->matchComplete;
  }
  ASSERT_TRUE(over) << "the two-point match did not end";
  Frames(120);
  Check("MatchEnd");
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ScreenReadabilityTest,
                         ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{2560, 1440}, Size{2340, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) { return SizeName(info.param); });

}  // namespace
