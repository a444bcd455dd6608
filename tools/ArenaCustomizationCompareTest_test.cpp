/*
 * Checks the arena comparison by hand on two bare arena models, then through the tool scene with a
 * default match. The first test calls the stepping and applying methods directly and looks at
 * positions, labels and active flags; the second sets command-line options, runs frames until the
 * tool quits and reads its log. Both rely on the order of the looks in the shipped asset, so
 * reordering it changes the expected names and positions.
 */
#include "tools/ArenaCustomizationCompareTest.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/MatchParameters.h"
#include "presentation/looks/ArenaCustomizer.h"
#include "progression/ZbPlayerSettings.h"
#include "tools/ArenaCompareTool.h"

namespace {

class ArenaCompareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    ArenaCompareTool::Register();
  }
  // Clears global state that would reach the next test, such as the "steps" option and the match
  // parameters the tool scene puts in place.
  void TearDown() override {
    engine::Runtime::Reset();
    engine::CommandLine::Clear();
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
  }
  TempDataDir dir;
};

// The shipped asset has four looks: ClubRoom, LivingRoom, Tournament, Menu.
TEST_F(ArenaCompareTest, SteppingWrapsBothWaysAndOnlyTheAppliedModelShows) {
  // The customizers are added after the component is made, so the first step has to grow indexes
  // to fit them.
  engine::Ref<ArenaCustomizationCompareTest> compare =
      engine::GameObject::Create("Compare")->AddComponent<ArenaCustomizationCompareTest>();
  for (int d = 0; d < 2; ++d) {
    ArenaCustomizationCompareTest::CustomizerDefinition definition;
    definition.customizer = engine::GameObject::Create("Arena" + std::to_string(d))->AddComponent<ArenaCustomizer>();
    definition.label = engine::GameObject::Create("Label" + std::to_string(d))->AddComponent<ui::Label>();
    compare->customizers.push_back(definition);
  }
  // From 0 a step back wraps to 3, the last of four looks, and the next step forward wraps to 0.
  compare->PreviousArena();
  EXPECT_EQ(compare->indexes[0], 3);
  EXPECT_EQ(compare->customizers[0].label->text(), "Menu");
  compare->NextArena();
  EXPECT_EQ(compare->indexes[0], 0);
  // Each model keeps its own position: two steps take model 1 from 0 to 2, while model 0 stays at
  // 0.
  compare->NextArena1();
  compare->NextArena1();
  EXPECT_EQ(compare->customizers[1].label->text(), "Tournament");
  compare->Apply1();
  EXPECT_FALSE(compare->customizers[0].customizer->gameObject()->activeSelf());
  EXPECT_TRUE(compare->customizers[1].customizer->gameObject()->activeSelf());
  EXPECT_EQ(compare->customizers[1].customizer->appliedLook, "Tournament");
  EXPECT_EQ(compare->customizers[1].customizer->arenaName, "Tournament");
  EXPECT_EQ(compare->playersDressed, 0);  // no match: nobody to dress

  // A model whose asset is missing: stepping and applying it change nothing; showing it logs.
  compare->customizers[0].customizationsFileName = "NoSuchArenaLooks";
  compare->NextArena();
  EXPECT_EQ(compare->indexes[0], 0);
  // Apply(int) finds no asset and returns before hiding anything, so model 1 stays in view.
  compare->Apply0();
  EXPECT_TRUE(compare->customizers[1].customizer->gameObject()->activeSelf());
  engine::LogCapture log;
  // This overload switches models before it looks for the asset, so model 0 shows in spite of the
  // error.
  compare->Apply(ArenaCustomizationCompareTest::CustomizationArena{0, "ClubRoom"});
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Can't find arena customization NoSuchArenaLooks"));
  EXPECT_TRUE(compare->customizers[0].customizer->gameObject()->activeSelf());
  EXPECT_FALSE(compare->customizers[1].customizer->gameObject()->activeSelf());
}

// The tool scene beside a default match: model 1 stepped back once shows "Menu" and dresses the
// match's two players with its ambient shading.
TEST_F(ArenaCompareTest, TheToolSceneAppliesTheSteppedLookAndDressesTheMatchsPlayers) {
  engine::LogCapture log;
  engine::CommandLine::Set("model", std::string("1"));
  engine::CommandLine::Set("steps", std::string("-1"));
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ArenaCompareTool::kScene));
  // The limit of ten frames keeps a tool that does not quit from hanging the test.
  for (int frame = 0; frame < 10 && !engine::Application::quitRequested(); ++frame) engine::Runtime::Step();
  EXPECT_EQ(engine::Application::exitCode(), 0);
  EXPECT_TRUE(log.Has("Model 0: ClubRoom at position 0, hidden"));
  EXPECT_TRUE(log.Has("Model 1: Menu at position 3, shown"));
  EXPECT_TRUE(log.Has("Applied Menu on model 1, 2 players dressed Ambient"));
}

}  // namespace
