/*
 * Drives the statistics screen through a fully built match HUD and checks its rows, their texts
 * and the timing of the fade. The fixture builds the HUD from default parameters with two known
 * names, and Show opens the summary with a handler that counts completions. Within a test, time
 * moves only when the test runs the engine runtime, so alphas can be sampled at chosen moments.
 */
#include "presentation/screens/StatsDisplay.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "match/rules/GameStats.h"
#include "match/setup/MatchParameters.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/screens/StatsButton.h"
#include "ui/Label.h"
#include "ui/Widget.h"

namespace {

class StatsDisplayTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto params = MatchParameters::MatchParams::CreateDefault();
    // The stray blanks, lower case and second name are deliberate input: the header row is
    // expected to cut this down to "ANNA".
    params->player1Name = "  anna maria ";
    params->player2Name = "Bob";
    MatchParameters::InitParameters(params);
    hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    engine::Runtime::Step();
    display = hud->statsDisplay;
  }
  void TearDown() override {
    // The parameters set in SetUp are not part of the fixture, so they are reset here to keep them
    // from reaching the next test.
    MatchParameters::ResetInitParameters();
    EngineTest::TearDown();
  }
  void Show() {
    // The empty match means that no demo rally is started.
    display->ShowMatchSummary(stats, "11 - 7", {}, [this] { ++completions; });
  }
  bool ContinueShown() const { return display->touchToContinue->gameObject()->activeSelf(); }

  // The rows go on using the statistics after Show returns, so they are a fixture member, declared
  // ahead of the references to the screen and therefore destroyed after them.
  GameStats stats{ShotQualityBounds{}};
  engine::Ref<MatchUI> hud;
  engine::Ref<StatsDisplay> display;
  int completions = 0;
};

TEST_F(StatsDisplayTest, AHeaderRowAndOneRowPerDisplayedStatisticInOrder) {
  Show();
  const std::vector<std::string> expected = {"11 - 7",      "Smash shots",  "Smash returns",      "Poor shots",
                                             "Great shots", "Total misses", "Max points in a row"};
  ASSERT_EQ(display->buttons.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(display->buttons[i]->description->text(), expected[i]) << i;
    // The expected name is the index padded to five digits, "00000" to "00006" here; this way of
    // building it holds only for indexes below ten.
    EXPECT_EQ(display->buttons[i]->gameObject()->name(), "0000" + std::to_string(i));
  }
  EXPECT_EQ(display->buttons[0]->player1->text(), "ANNA");
  EXPECT_EQ(display->buttons[0]->player2->text(), "BOB");
  EXPECT_EQ(display->buttons[0]->myStat, nullptr);
  EXPECT_EQ(display->buttons[1]->player1->text(), "0");
  // A second summary reuses the rows.
  const auto rows = display->buttons;
  Show();
  // Compares references, so it fails if the second summary clones new rows, even with equal texts.
  EXPECT_EQ(display->buttons, rows);
}

TEST_F(StatsDisplayTest, ASingleValueStatisticShowsItsValueAfterTheDescription) {
  for (auto& stat : stats.gameStats) stat->shouldDisplay = stat->IsSingleValueResult();
  Show();
  // The header row plus one: exactly one of the statistics is expected to be a single-value one.
  ASSERT_EQ(display->buttons.size(), 2u);
  const engine::Ref<StatsButton> row = display->buttons[1];
  // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
  // value after it open.
  EXPECT_EQ(row->description->text().rfind("Game duration: ", 0), 0u) << row->description->text();
  EXPECT_FALSE(row->player1->gameObject()->activeSelf());
  EXPECT_FALSE(row->player2->gameObject()->activeSelf());
}

TEST_F(StatsDisplayTest, RowsFadeInOneAfterAnotherAndTheControlComesAfterASecond) {
  Show();
  const engine::Ref<ui::Widget> last = display->buttons.back()->widget();
  ASSERT_TRUE(last);
  // The panel moves 0.75 s; the last of seven rows waits 0.6 s, then fades 0.4 s.
  engine::Runtime::RunFor(0.75f + 0.55f);
  EXPECT_FLOAT_EQ(last->alpha(), 0.0f);
  display->OnDoneClick();
  EXPECT_EQ(completions, 0) << "a tap before the control shows does nothing";
  // Now 0.8 s after the panel has stopped, 0.2 s into the last row's 0.4 s fade. The next 0.25 s
  // lead to 1.05 s, past the end of the fade at 1.0 s.
  engine::Runtime::RunFor(0.25f);
  EXPECT_GT(last->alpha(), 0.0f);
  EXPECT_LT(last->alpha(), 1.0f);
  EXPECT_FALSE(ContinueShown());
  engine::Runtime::RunFor(0.25f);
  EXPECT_TRUE(ContinueShown());
  EXPECT_FLOAT_EQ(last->alpha(), 1.0f);
  display->OnDoneClick();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(display->gameObject()->activeSelf());
}

}  // namespace
