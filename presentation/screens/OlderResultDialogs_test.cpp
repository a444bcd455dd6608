/*
 * Checks the older win window and score banner that the HUD builder places in the match HUD. The
 * win window is tested by calling its methods directly, while the banner is run on engine time
 * through in, hold and out. Counters captured by reference tell how often each callback ran.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/testing/EngineTest.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/UIPlayerScoreBoard.h"
#include "presentation/screens/ScoreDialog.h"
#include "presentation/screens/WinDialogUI.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

class OlderResultDialogsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    engine::Runtime::Step();
  }
  engine::Ref<MatchUI> hud;
};

TEST_F(OlderResultDialogsTest, TheWinWindowWritesItsLinesAndEveryShowAddsAFinishSubscriber) {
  const engine::Ref<WinDialogUI> win = hud->winDialog;
  ASSERT_TRUE(win);
  EXPECT_FALSE(win->window->activeSelf());
  int finished = 0;
  win->showWinDialog("Well done", 120, 30, 1.5f, 2, [&] { ++finished; });
  EXPECT_TRUE(win->window->activeSelf());
  EXPECT_EQ(win->scoreText->text(), "Score: 120");
  EXPECT_EQ(win->coinsText->text(), "Coins: 30");
  EXPECT_EQ(win->ranksText->text(), "Level progress: 1.5 -> 2");
  EXPECT_EQ(win->bodyText->text(), "Well done");
  // Shown again without hiding first, the window keeps the earlier subscriber, so the single OnOk
  // below runs both callbacks and the count is 2.
  win->showWinDialog("Again", 1, 1, 0, 0, [&] { ++finished; });
  win->OnOk();
  EXPECT_EQ(finished, 2);
  win->hideWinDialog();
  EXPECT_FALSE(win->window->activeSelf());
}

TEST_F(OlderResultDialogsTest, TheScoreBannerPlaysInHoldOutThenCompletesAFrameLater) {
  const engine::Ref<ScoreDialog> dialog = hud->scoreDialog;
  ASSERT_TRUE(dialog);
  ASSERT_FALSE(hud->scoreBoards.empty());
  EXPECT_FALSE(dialog->uiSceneObject->activeSelf());
  // Show takes the player's name from the board's label, so it is set there first.
  hud->scoreBoards[0]->name->SetText("Ann");
  int completions = 0;
  dialog->Show(*hud->scoreBoards[0], "11", "Game point", 1.0f, [&] { ++completions; });
  EXPECT_TRUE(dialog->uiSceneObject->activeSelf());
  EXPECT_FALSE(dialog->msgUiSceneObject->activeSelf());
  EXPECT_EQ(dialog->name->text(), "Ann");
  EXPECT_EQ(dialog->centerLabel->text(), "11");
  EXPECT_FLOAT_EQ(dialog->delayAnimation->length, 1.0f);
  // Stops at 1.5 s, inside the closing cutscene: in ends at 0.3, hold at 1.3 and out at 1.6. The
  // next 0.3 s passes that end and the extra frame before completion.
  engine::Runtime::RunFor(0.3f + 1.0f + 0.2f);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(dialog->uiSceneObject->activeSelf());
  engine::Runtime::RunFor(0.3f);
  EXPECT_FALSE(dialog->uiSceneObject->activeSelf());
  EXPECT_EQ(completions, 1);

  // This queue shares delayAnimation with the first one and lasts 0.3 + 0.5 + 0.3 = 1.1 s, well
  // within the 2 s run.
  dialog->ShowMsg("Time out", "", 0.5f, [&] { ++completions; });
  EXPECT_TRUE(dialog->msgUiSceneObject->activeSelf());
  EXPECT_EQ(dialog->msg1Label->text(), "Time out");
  engine::Runtime::RunFor(2.0f);
  EXPECT_EQ(completions, 2) << "each cutscene has one subscription: the queue plays once";
}

}  // namespace
