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
#include "engine/Transform.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/OffscreenBackend.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "presentation/camera/CameraChangeButton.h"
#include "presentation/camera/CameraGroupType.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/MatchUIDisplay.h"
#include "presentation/hud/UIPlayerScoreBoard.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "shell/GameScenes.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/MainNavigationManager.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/testing/ScreenChecks.h"
#include "social/looks/CustomisationSelectLayer.h"
#include "ui/CanvasScaler.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScreenPainter.h"
#include "ui/UISkin.h"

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
  // Draws the frame (its text too, into TT_SCREENSHOT_DIR when set, for a look) and checks it; the
  // texts under `root` (every text drawn without it) must stay inside their cards, and the cards
  // whole across their scrolling.
  void Check(const std::string& screen, const engine::Transform* root = nullptr) {
    if (const char* dir = std::getenv("TT_SCREENSHOT_DIR"); dir != nullptr && *dir != '\0') {
      shell_testing::Save(shell_testing::Draw(*offscreen, true),
                          std::string(dir) + "/" + screen + "-" + SizeName(GetParam()) + ".png");
    }
    const shell_testing::Shot under = shell_testing::Draw(*offscreen, false);
    if (const char* dir = std::getenv("TT_SCREENSHOT_DIR"); dir != nullptr && *dir != '\0') {
      shell_testing::Save(under, std::string(dir) + "/" + screen + "-" + SizeName(GetParam()) + "-under.png");
    }
    std::vector<std::string> faults = shell_testing::ReadabilityFaults(under);
    for (auto more : {shell_testing::TextsOutOfTheirCards(root), shell_testing::CutAcrossTheirScroll(root),
                      shell_testing::UnderTheHeaders(root, shell_testing::ShownHeaders())}) {
      faults.insert(faults.end(), more.begin(), more.end());
    }
    for (const std::string& fault : faults) {
      ADD_FAILURE() << screen << " at " << SizeName(GetParam()) << ": " << fault;
    }
    ++checked;
  }
  // A screen that opens a dialog over itself (no connection, a welcome) is read under it too: the
  // dialog is hidden for one frame and shown again.
  void CheckUnderTheDialog(const std::string& screen, const engine::Transform* root) {
    const auto dialog = TableTennisDialog::instance();
    if (!dialog || !dialog->dialogSceneObject || !dialog->dialogSceneObject->activeInHierarchy()) return;
    dialog->dialogSceneObject->SetActive(false);
    Frames(1);
    Check(screen + "-UnderDialog", root);
    dialog->dialogSceneObject->SetActive(true);
    Frames(1);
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
  // Back on the main menu from a screen, under the header it shows from then on.
  ASSERT_TRUE(navigation->customisation);
  navigation->Push(navigation->customisation->gameObject(), false, true);
  Frames(8);
  navigation->Pop(true, true);
  Frames(8);
  EXPECT_FALSE(shell_testing::ShownHeaders().empty()) << "the main menu shows its header when the player comes back";
  Check("MainMenuAgain", navigation->startLayer->transform().get());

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
    Check(screen->name(), screen->transform().get());
    CheckUnderTheDialog(screen->name(), screen->transform().get());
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

// Every screen of the second menu scene, the online one: it opens on the room selection, and each
// screen its navigation holds is pushed over it and popped again.
TEST_P(ScreenReadabilityTest, EveryScreenOfTheOnlineMenuReads) {
  GameScenes::Register();
  PlayerModel& model = ZbPlayerSettings::instance().Model();
  model.shownMainMenuTutorial = true;
  model.version = 1;
  ZbPlayerSettings::instance().Save();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ScreenNavigation::kMultiplayerMenuScene));
  Frames(20);
  const auto navigation = engine::Object::FindObjectOfType<MainNavigationManager>();
  ASSERT_TRUE(navigation);
  ASSERT_FALSE(navigation->history.empty());
  Check("Online" + navigation->history.back().sceneObject->name());
  std::vector<engine::Ref<engine::GameObject>> screens;
  for (const auto& entry : navigation->objects) {
    if (entry.isScreen && entry.sceneObject) screens.push_back(entry.sceneObject);
  }
  ASSERT_GT(screens.size(), 10u);
  for (const engine::Ref<engine::GameObject>& screen : screens) {
    if (!screen) continue;
    navigation->Push(screen, true);
    Frames(8);
    Check("Online" + screen->name(), screen->transform().get());
    CheckUnderTheDialog("Online" + screen->name(), screen->transform().get());
    navigation->Pop(true, true);
    Frames(2);
  }
  EXPECT_GT(checked, 10);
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
  // The coach's welcome, a long line, in its bubble over the table as the tutorial reads it.
  const auto hud = engine::Object::FindObjectOfType<MatchUI>();
  ASSERT_TRUE(hud);
  MatchUIDisplay::For(hud)->ReadCoachBubble("Hi You! Welcome to the Club!", nullptr, {0.0f, 1.5f, 0.0f}, 5.0f);
  // The tutorial's opponent, a long name, on its board by its flag.
  ASSERT_EQ(hud->scoreBoards.size(), 2u);
  hud->scoreBoards[1]->name->SetText("OPPONENT");
  // With the camera group button as the avatar match shows it, naming its longest group.
  MatchUIDisplay::For(hud)->ShowCameraChangeButton();
  ASSERT_TRUE(hud->cameraChangeButton);
  const auto change = hud->cameraChangeButton->GetComponent<CameraChangeButton>();
  ASSERT_TRUE(change && change->label);
  Frames(90);
  change->label->SetText(CameraGroupName(CameraGroupType::DefaultGroup));
  Frames(1);
  Check("MatchCoachBubble");
  bool over = false;
  for (int frame = 0; frame < 60 * 120 && !over; ++frame) {
    engine::Runtime::Step();
    over = report->matchComplete;
  }
  ASSERT_TRUE(over) << "the two-point match did not end";
  Frames(120);
  Check("MatchEnd");
}

// The checks catch the menu as it was drawn before its skin: every sprite a white rectangle, every
// label white, a layout in pixels of 1920x1080 that a smaller window cuts.
TEST_P(ScreenReadabilityTest, TheChecksRefuseTheMenuDrawnInPlainWhiteRectangles) {
  if (GetParam().first != 1280) GTEST_SKIP() << "one size shows it";
  auto plain = std::make_shared<ui::UISkin>();
  ui::UISkin::Style white;
  white.name = "white";
  white.sprites = {"*"};
  white.fill = engine::Color::white();
  plain->styles.push_back(white);
  plain->unnamedButton = plain->unnamedFilled = plain->unnamedOther = "white";
  plain->lightText = plain->darkText = engine::Color::white();
  ui::UISkin::Use(plain);
  // A unit a pixel, as before the scaler: the 1920x1080 layout runs past the window.
  ui::CanvasScaler::SetReferenceResolution(1280.0f, 720.0f);
  GameScenes::Register();
  PlayerModel& model = ZbPlayerSettings::instance().Model();
  model.shownMainMenuTutorial = true;
  model.version = 1;
  ZbPlayerSettings::instance().Save();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene));
  Frames(20);
  const std::vector<std::string> faults = shell_testing::ReadabilityFaults(shell_testing::Draw(*offscreen, false));
  auto any = [&](const char* what) {
    for (const std::string& fault : faults) {
      if (fault.find(what) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(any("reads at")) << "white text on white";
  EXPECT_TRUE(any("one flat colour"));
  EXPECT_TRUE(any("outside the window"));
}

// The card check catches a caption that runs out of its button (the main menu's "Achievements" as
// it was, letters of a fixed size) and lets a caption under its button be (the league's "You").
TEST_P(ScreenReadabilityTest, TheCardCheckRefusesACaptionWiderThanItsButton) {
  if (GetParam().first != 1280) GTEST_SKIP() << "one size shows it";
  GameScenes::Register();
  PlayerModel& model = ZbPlayerSettings::instance().Model();
  model.shownMainMenuTutorial = true;
  model.version = 1;
  ZbPlayerSettings::instance().Save();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene));
  Frames(20);
  const auto navigation = TableTennisMainNavigation::instance();
  ASSERT_TRUE(navigation && navigation->startLayer);
  const auto caption = navigation->startLayer->transform()->Find("Achievements/Caption");
  ASSERT_TRUE(caption);
  const auto label = caption->gameObject()->GetComponent<ui::Label>();
  ASSERT_TRUE(label);
  auto faults = [&] {
    shell_testing::Draw(*offscreen, false);
    return shell_testing::TextsOutOfTheirCards(navigation->startLayer->transform().get());
  };
  auto about = [](const std::vector<std::string>& found, const std::string& what) {
    for (const std::string& fault : found) {
      if (fault.find(what) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(faults().empty());
  label->overflowMethod = ui::Label::Overflow::ResizeFreely;
  label->SetDimensions(300, 44);
  Frames(1);
  const std::vector<std::string> found = faults();
  EXPECT_TRUE(about(found, "\"Achievements\" runs out of")) << ::testing::PrintToString(found);
  EXPECT_FALSE(about(found, "LeagueButton/Name")) << "a caption under its button is beside it, not in it";
}

// The painted check finds a widget of a label's own panel over part of its text, also when another
// one of the panel touches the text first; one of a layer above it (a dialog) is that layer's.
// And the header check holds against a screen what stands under the header, not what a dialog
// above both covers.
TEST_P(ScreenReadabilityTest, TheChecksFindTextPartlyUnderItsOwnPanelAndControlsUnderTheHeader) {
  if (GetParam().first != 1280) GTEST_SKIP() << "one size shows it";
  using engine::Vector3;
  auto screen = engine::GameObject::Create("Screen");
  screen->AddComponent<ui::Panel>()->SetDepth(0);
  screen_parts::AddSprite(screen, "Background", "menu-background", Vector3(960, 540, 0), 1920, 1080, 0);
  const auto name = screen_parts::AddLabel(screen, "Name", "A long player name", Vector3(960, 540, 0), 1, {800, 60});
  const auto button = screen_parts::AddButton(screen, "Button", "Go", Vector3(960, 1040, 0), nullptr);
  auto header = engine::GameObject::Create("Header");
  header->AddComponent<ui::Panel>()->SetDepth(50);
  screen_parts::AddSprite(header, "Counter", "bar-fill", Vector3(960, 1040, 0), 1800, 60, 1);
  auto dialog = engine::GameObject::Create("Dialog");
  dialog->AddComponent<ui::Panel>()->SetDepth(100);
  Frames(1);
  shell_testing::Draw(*offscreen, false);
  const ui::ScreenPainter::PaintedLabel* painted = nullptr;
  for (const auto& p : ui::ScreenPainter::lastLabels()) {
    if (p.label == name.get()) painted = &p;
  }
  ASSERT_NE(painted, nullptr);
  // The painted text box, in layout units (the reference screen fills the 16:9 window).
  const float unit = 1.0f / ui::CanvasScaler::scale();
  const engine::Rect text{painted->text.x * unit, painted->text.y * unit, painted->text.width * unit,
                          painted->text.height * unit};
  // A strip of the panel touching the text's top by less than its leading, painted first; then a
  // flag over the text's last quarter (not its middle).
  screen_parts::AddSprite(screen, "Strip", "bar-fill", Vector3(960, text.yMax() + 49.5f, 0), 1800, 100, 5);
  const auto flag = screen_parts::AddSprite(screen, "Flag", "flag-0",
                                            Vector3(text.x + text.width * 0.85f, text.y + text.height * 0.5f, 0),
                                            static_cast<int>(text.width * 0.3f), static_cast<int>(text.height), 6);
  auto about = [](const std::vector<std::string>& found, const std::string& what) {
    for (const std::string& fault : found) {
      if (fault.find(what) != std::string::npos) return true;
    }
    return false;
  };
  Frames(1);
  std::vector<std::string> found = shell_testing::ReadabilityFaults(shell_testing::Draw(*offscreen, false));
  EXPECT_TRUE(about(found, "\"A long player name\" runs under Screen/Flag")) << ::testing::PrintToString(found);
  EXPECT_FALSE(about(found, "runs under Screen/Strip")) << ::testing::PrintToString(found);
  const std::vector<std::string> under =
      shell_testing::UnderTheHeaders(screen->transform().get(), {header->transform().get()});
  EXPECT_TRUE(about(under, "control Screen/Button at")) << ::testing::PrintToString(under);
  EXPECT_TRUE(about(under, "label Screen/Button/Caption \"Go\"")) << ::testing::PrintToString(under);
  EXPECT_FALSE(about(under, "Screen/Name")) << ::testing::PrintToString(under);

  // In a dialog above the screen the flag is the dialog's; the button moved into the dialog stands
  // over the header, not under it.
  flag->transform()->SetParent(dialog->transform(), true);
  button->transform()->SetParent(dialog->transform(), true);
  Frames(1);
  found = shell_testing::ReadabilityFaults(shell_testing::Draw(*offscreen, false));
  EXPECT_FALSE(about(found, "runs under")) << ::testing::PrintToString(found);
  EXPECT_TRUE(shell_testing::UnderTheHeaders(nullptr, {header->transform().get()}).empty());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ScreenReadabilityTest,
                         ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{2560, 1440}, Size{2340, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) { return SizeName(info.param); });

}  // namespace
