/*
 * Drives the career map through a small career held in memory and checks what a player would see
 * on it: open and closed stages, a chain's countdown, the fit to the panel's width and the panel
 * naming the next match. The fixture installs that career as the shared stage asset, the tests
 * change its stages or the player's progress, and the map reads them when it is built, shown or
 * initialised again. Time passes only when a test asks for it: the wall clock is set or advanced
 * by hand, and routines move on with each engine step.
 */
#include "progression/career/PlayerCareerLayer.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "engine/math/Bounds.h"
#include "progression/career/NextMatchDisplay.h"
#include "progression/career/PlayerCareer.h"
#include "progression/career/PlayerCareerDialog.h"
#include "progression/career/StageGroupLine.h"
#include "progression/seasons/TournamentLayer.h"
#include "progression/testing/SavedPlayerTest.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

namespace {

using Stage = PlayerCareerStageDefinition::StageDefinition;

constexpr int64_t kNow = 638'000'000'000'000'000;
// A tick is 100 nanoseconds, so a minute is 60 × 10,000,000 = 600,000,000 ticks.
constexpr int64_t kTicksPerMinute = 600'000'000;

// Buttons follow the asset's order, normal stages before optional ones, so with this career
// indices 0 to 2 are the normal stages, 3 is the side stage and 4 is the first index out of range.
class PlayerCareerLayerTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    auto db = std::make_shared<PlayerDB>();
    db->players.resize(1);
    PlayerDB::SetInstance(db);
    auto asset = std::make_shared<PlayerCareerStages>();
    for (int i = 0; i < 3; ++i) {
      auto stage = std::make_shared<Stage>();
      stage->stageId = "n" + std::to_string(i);
      stage->name = "Normal " + std::to_string(i);
      // The stages stand at x = 100, 300 and 500, which gives the map a real width for the fitting
      // test to measure.
      stage->position = {100.0f + 200.0f * static_cast<float>(i), 0, 0};
      stage->coachSays = "Go [name]";
      asset->stages.push_back(stage);
    }
    auto side = std::make_shared<Stage>();
    side->stageId = "o0";
    // Hangs the side stage on the first normal stage, whose stars then decide whether it opens.
    side->prevStage.index = 0;
    asset->optionalStages.push_back(side);
    asset->stageGroups.resize(1);
    asset->stageGroups[0].name = "Start";
    asset->stages[0]->prevGroup.index = 0;
    PlayerCareerStages::SetInstance(asset);
    asset->Init();
    stages = asset;
  }
  void TearDown() override {
    // Both instances are shared by the whole process, so they are dropped here to keep one test's
    // career out of the next.
    PlayerCareerStages::ResetInstance();
    PlayerDB::ResetInstance();
    SavedPlayerTest::TearDown();
  }
  std::shared_ptr<PlayerCareerStages> stages;
};

TEST_F(PlayerCareerLayerTest, ANewCareerOpensTheFirstStageAndShowsTheRestClosed) {
  const engine::Ref<PlayerCareerLayer> layer = PlayerCareerLayer::Build(engine::GameObject::Create("Menu"));
  layer->gameObject()->SetActive(true);
  // Three normal stages and one optional stage make four; the assertion ends the test here on a
  // mismatch because the lines below index into the vector.
  ASSERT_EQ(layer->buttons.size(), 4u);
  EXPECT_EQ(layer->groupLines.size(), 1u);
  const auto& first = *layer->buttons[0];
  EXPECT_TRUE(first.isActive);
  EXPECT_TRUE(first.isCurrent);
  EXPECT_EQ(first.indexLabel->text(), "1");
  EXPECT_TRUE(layer->coachBoard->gameObject()->activeSelf());
  const auto& closed = *layer->buttons[1];
  EXPECT_FALSE(closed.isActive);
  EXPECT_EQ(closed.indexLabel->text(), "?");
  EXPECT_FLOAT_EQ(closed.indexLabel->color().a, 0.25f);
  EXPECT_FLOAT_EQ(closed.background->color().a, 0.3f);
  EXPECT_FALSE(closed.stars[0]->gameObject()->activeSelf());
  // The side stage waits for a star on its previous stage, then shows "?" all the same.
  EXPECT_FALSE(layer->buttons[3]->isActive);
  // The star opens the side stage, while the stage reached moves the current marker to index 1.
  // Init has to run again for the map to show either, and it keeps the buttons it already made.
  stages->stages[0]->stageScore().stars = 1;
  PlayerCareer::instance().maxStageReached = 1;
  layer->Init();
  EXPECT_TRUE(layer->buttons[3]->isActive);
  EXPECT_EQ(layer->buttons[3]->indexLabel->text(), "?");
  EXPECT_TRUE(layer->buttons[1]->isCurrent);
  EXPECT_EQ(layer->currentButton(), layer->buttons[1]);
  EXPECT_FALSE(layer->ButtonForStage(4));
  // A click on a closed stage opens nothing; on an open one the stage dialog.
  layer->buttons[2]->OnClick();
  EXPECT_FALSE(layer->dialog->gameObject()->activeSelf());
  layer->buttons[1]->OnClick();
  EXPECT_TRUE(layer->dialog->gameObject()->activeSelf());
  EXPECT_EQ(layer->dialog->stage, stages->stages[1]);
}

// A chain as the third stage: its button shows the next match and its countdown instead of the
// number, and a click opens the tournament screen.
TEST_F(PlayerCareerLayerTest, AChainButtonShowsItsNextMatchAndOpensTheTournamentScreen) {
  engine::ScopedWallClock clock{kNow};
  const auto& chain = stages->stages[2];
  for (const char* name : {"quarter", "semi"}) {
    Stage::SubStageDefinition sub;
    sub.name = name;
    sub.gameParams->timeoutMinutes = 5;
    chain->subStages.push_back(sub);
  }
  // Index 2 is the chain, so it becomes the current stage and its button is both open and pulsing.
  PlayerCareer::instance().maxStageReached = 2;
  // The wait counts from the last match played: with that at kNow and a timeout of five minutes,
  // the label starts at 05:00.
  chain->stageProgress().stage().lastPlayedTime = kNow;
  const engine::Ref<PlayerCareerLayer> layer = PlayerCareerLayer::Build(engine::GameObject::Create("Menu"));
  layer->gameObject()->SetActive(true);
  const PlayerCareerButton& button = *layer->buttons[2];
  ASSERT_TRUE(button.subtitleObject);
  EXPECT_TRUE(button.subtitleObject->activeSelf());
  EXPECT_FALSE(button.indexLabel->gameObject()->activeSelf());
  EXPECT_EQ(button.subTitle->text(), "quarter");
  EXPECT_EQ(button.startsInLabel->text(), "Starts: 05:00");
  EXPECT_FALSE(layer->buttons[0]->subtitleObject);
  // The countdown ticks once a second and stops at "Starts Now!".
  engine::WallClock::Advance(5 * kTicksPerMinute);
  for (int frame = 0; frame < 70; ++frame) engine::Runtime::Step();
  EXPECT_EQ(button.startsInLabel->text(), "Starts Now!");
  // The current stage's marker pulses: it grows and fades over half a second, then waits.
  const engine::Ref<ui::Sprite> marker = button.markerSprite;
  ASSERT_TRUE(marker && marker->gameObject()->activeSelf());
  EXPECT_FALSE(layer->buttons[1]->markerSprite->gameObject()->activeSelf());
  // The loop stops on the first frame with the marker fully faded, when its scale is also at its
  // peak, since a later frame could already belong to the next pulse. Pulse and delay take 0.5 +
  // 0.5 seconds, so 60 frames at that rate span a whole cycle.
  for (int frame = 0; frame < 60 && marker->alpha() > 0.0f; ++frame) engine::Runtime::Step();
  EXPECT_FLOAT_EQ(marker->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(marker->transform()->localScale().x, button.markerScale);
  EXPECT_EQ(layer->GetTransformForStage(2), button.transform());
  EXPECT_FALSE(layer->GetTransformForStage(4));
  layer->buttons[2]->OnClick();
  ASSERT_TRUE(layer->tournamentLayer);
  EXPECT_TRUE(layer->tournamentLayer->gameObject()->activeSelf());
  EXPECT_EQ(layer->tournamentLayer->stage, chain);
  EXPECT_EQ(layer->tournamentLayer->stageButtons.size(), 2u);
  EXPECT_FALSE(layer->dialog->gameObject()->activeSelf());
  // The developer operation that replays the tutorial match.
  std::shared_ptr<MatchParameters::MatchParams> loaded;
  Seam<PlayerCareerLayer::MatchLoader>::Emplace([&loaded](auto params) { loaded = std::move(params); });
  layer->StartTutorial();
  // The loader holds a reference to the local variable, so it is removed before the assertion,
  // which can leave the function early.
  Seam<PlayerCareerLayer::MatchLoader>::Reset();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->matchType, MatchType::Tutorial);
}

// Fitting to the width: the map's buttons end up spanning the clipping panel, left edges met.
TEST_F(PlayerCareerLayerTest, TheMapFitsThePanelsWidth) {
  const engine::Ref<PlayerCareerLayer> layer = PlayerCareerLayer::Build(engine::GameObject::Create("Menu"));
  layer->gameObject()->SetActive(true);
  // Calls the fitting step directly instead of running the routine that spreads it over frames,
  // and allows three steps for the result to settle.
  for (int i = 0; i < 3; ++i) layer->ScaleToWidth();
  const auto corners = layer->scrollView->panel()->worldCorners();
  const engine::Bounds b = ui::Widget::CalculateWorldBounds(layer->container->transform().get());
  // Extents are half sizes, hence the doubling; corners 1 and 2 differ in x by the panel's width,
  // and corner 0 lies on its left edge.
  EXPECT_NEAR(b.extents.x * 2.0f, corners[2].x - corners[1].x, 1.0f);
  EXPECT_NEAR(b.center.x - b.extents.x, corners[0].x, 1.0f);
}

// The menu's panel of the next match: a plain stage's showdown, then a chain's next sub-stage.
TEST_F(PlayerCareerLayerTest, TheNextMatchPanelNamesTheCurrentStagesNextMatch) {
  engine::ScopedWallClock clock{kNow};
  const engine::Ref<PlayerCareerLayer> layer = PlayerCareerLayer::Build(engine::GameObject::Create("Menu"));
  const engine::Ref<NextMatchDisplay> panel = NextMatchDisplay::Build(engine::GameObject::Create("Main"), {});
  panel->careerLayer = layer;
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(panel->title->text(), "Match Showdown");
  EXPECT_EQ(panel->timeRemaining->text(), "Starts Now!");
  const auto& first = stages->stages[0];
  Stage::SubStageDefinition sub;
  sub.name = "Heat";
  sub.gameParams->timeoutSeconds = 30;
  first->subStages.push_back(sub);
  // Thirty seconds counted from the held clock give exactly 00:30.
  first->stageProgress().stage().lastPlayedTime = kNow;
  // Hiding and showing the panel makes it look up the next match again, now that the stage has a
  // sub-stage.
  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(panel->title->text(), "Heat");
  EXPECT_EQ(panel->activeGameParameters, first->subStages[0].gameParams);
  EXPECT_EQ(panel->timeRemaining->text(), "Starts in: 00:30");
}

}  // namespace
