/*
 * Tests two HUD buttons that step through a table, one of AI definitions and one of rackets, with
 * a shared fixture. SetUp registers fresh services and match parameters, and Button<T> then builds
 * a button with its label and runs a frame. The tests put their starting values in place before
 * calling Button, because that frame produces the first text.
 */
#include "presentation/hud/AiTestButton.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/testing/EngineTest.h"
#include "match/player/AiPlayerDefinitions.h"
#include "match/player/RacketSettings.h"
#include "match/setup/MatchParameters.h"
#include "presentation/hud/RacketButton.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "ui/Label.h"

namespace {

class HudButtonsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto defs = std::make_shared<AiPlayerDefinitions>();
    // Five entries make 4 the last index, which the wrap check below depends on.
    defs->players.resize(5);
    engine::Services::Put<AiPlayerDefinitions>(defs);
    MatchParameters::InitParameters(std::make_shared<MatchParameters::MatchParams>());
  }
  template <class T>
  engine::Ref<T> Button(engine::Ref<ui::Label>& label) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("Button");
    label = engine::GameObject::Create("Label", go->transform())->AddComponent<ui::Label>();
    engine::Ref<T> button = go->AddComponent<T>();
    // Must be set before the step, whose frame runs Start and writes the index to this label.
    button->label = label;
    engine::Runtime::Step();
    return button;
  }
};

TEST_F(HudButtonsTest, TheAiButtonStartsAtTheMatchsDefinitionAndCyclesThroughTheTable) {
  auto defs = AiPlayerDefinitions::instance();
  auto named = std::make_shared<AiPlayerDefinition>(*defs->GetDefinition(2));
  MatchParameters::InitParameters()->aiDefinition = named;
  engine::Ref<ui::Label> label;
  engine::Ref<AiTestButton> button = Button<AiTestButton>(label);
  EXPECT_EQ(button->playerDefinitionIndex, 2);
  EXPECT_EQ(label->text(), "2");
  // Jumps to the last entry so that a single click shows the wrap: (4 + 1) % 5 = 0.
  button->playerDefinitionIndex = 4;
  button->OnClick();
  EXPECT_EQ(button->playerDefinitionIndex, 0);
  EXPECT_EQ(label->text(), "0");
}

TEST_F(HudButtonsTest, TheRacketButtonCyclesTheSavedRacket) {
  auto settings = std::make_shared<RacketSettings>();
  // Three rackets and three clicks make one full round, ending where it began.
  settings->rackets.resize(3);
  engine::Services::Put<RacketSettings>(settings);
  ZbPlayerSettings::instance().Model().usedRacket = 0;
  engine::Ref<ui::Label> label;
  engine::Ref<RacketButton> button = Button<RacketButton>(label);
  EXPECT_EQ(label->text(), "0");
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    button->OnClick();
    shown.push_back(label->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "0"}));
  // Compares addresses: the current racket has to be the registered table's own entry, not an
  // equal copy.
  EXPECT_EQ(RacketButton::currentRacket(), &settings->rackets[0]);
}

}  // namespace
