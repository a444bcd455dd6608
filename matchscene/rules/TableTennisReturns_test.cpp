#include "matchscene/rules/TableTennisReturns.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "match/setup/MatchEventsDelegate.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/testing/MatchTestKit.h"
#include "presentation/hud/HitsDisplay.h"
#include "presentation/hud/MatchUI.h"
#include "ui/Label.h"

namespace {

using namespace match_testing;

class ReturnsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(std::make_shared<RecordingEndServices::Log>());
    MatchParameters::MatchParams& params = FreshMatchParams();
    params.matchType = MatchType::ReturnBalls;
    params.ballsAvailable = 3;
    params.eventsDelegate = delegate;
    scene = BuildMatchScene(true);
    returns = AddGameType<TableTennisReturns>(scene, MatchType::ReturnBalls);
    scene.starter->StartMatch(MatchType::ReturnBalls, returns);
  }
  void TearDown() override {
    Seam<MatchEndServices>::Emplace();
    EngineTest::TearDown();
  }

  // A rally of n strokes (the serve included) that the last striker loses into the floor.
  void Rally(int strokes) {
    // Strokes alternate, starting with player 0, and only the serve also touches its striker's own
    // half. Rally(2) is a serve onto HalfOf(0) and HalfOf(1), then player 1's return onto
    // HalfOf(0), and after that the floor.
    for (int i = 0; i < strokes; ++i) {
      const int tag = i % 2;
      scene.Stroke(tag, i == 0);
      if (i == 0) scene.ball().Report(HitObjectTag::Table, HalfOf(tag));
      scene.ball().Report(HitObjectTag::Table, HalfOf(1 - tag));
    }
    scene.ball().Report(HitObjectTag::Floor, 2.0f);
    // Longer than the one-second pause after a point, so the next serve has been made, if one is
    // due, when Rally returns.
    engine::Runtime::RunFor(1.1f);
  }

  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  MatchScene scene;
  engine::Ref<TableTennisReturns> returns;
};

TEST_F(ReturnsTest, TheLocalPlayerServesEveryBallAndTheDisplayStartsAtZero) {
  EXPECT_EQ(scene.match()->players.size(), 2u);
  EXPECT_EQ(delegate->starts, 1);
  EXPECT_EQ(returns->ballsAvailable, 3);
  EXPECT_EQ(returns->ballsUsed, 1);
  EXPECT_EQ(scene.player(0).serves, 1);
  EXPECT_EQ(scene.ui->hitsDisplay->titleLabel->text(), "Returns");
  EXPECT_EQ(scene.ui->hitsDisplay->ballsLabel->text(), "2/3");
  Rally(2);
  EXPECT_EQ(scene.player(0).serves, 2) << "the local player serves again after losing a point";
  Rally(1);
  EXPECT_EQ(scene.player(0).serves, 3);
  EXPECT_EQ(scene.player(1).serves, 0);
}

TEST_F(ReturnsTest, TheLongestRallyCountsEveryStrokeAndNeverFalls) {
  Rally(4);
  EXPECT_EQ(returns->maxReturnedBalls(), 4);
  EXPECT_EQ(scene.ui->hitsDisplay->scoreLabel->text(), "4");
  Rally(2);
  EXPECT_EQ(returns->maxReturnedBalls(), 4);
  EXPECT_EQ(scene.ui->hitsDisplay->countingLabel->text(), "0") << "a new serve resets the rally's count";
}

TEST_F(ReturnsTest, ALetReplaysTheServeWithoutUsingABall) {
  scene.Stroke(0, true);
  scene.ball().Report(HitObjectTag::Table, kHalf0);
  // The net contact between the two bounces is what turns an otherwise good serve into a let.
  scene.ball().Report(HitObjectTag::Net, 0.0f);
  scene.ball().Report(HitObjectTag::Table, kHalf1);
  engine::Runtime::RunFor(1.1f);
  EXPECT_EQ(returns->ballsUsed, 1);
  EXPECT_EQ(scene.player(0).serves, 2);
}

TEST_F(ReturnsTest, EveryPointUsesABallAndTheLastOneEndsTheDrill) {
  Rally(1);
  Rally(3);
  EXPECT_EQ(delegate->completes, 0);
  Rally(2);
  EXPECT_EQ(returns->ballsUsed, 3);
  EXPECT_EQ(delegate->completes, 1);
  // Twice the pause before a serve, so one still waiting to run would show up in the count.
  engine::Runtime::RunFor(2.0f);
  EXPECT_EQ(scene.player(0).serves, 3) << "no serve after the last ball";
}

}  // namespace
