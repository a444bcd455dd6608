// A racket-only match played headless: the human racket on autopilot against the racket
// computer, under the classic rules, with real match balls.
#include <memory>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Templates.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/BallTemplate.h"
#include "match/player/TableTennisAiPlayerRacket.h"
#include "match/player/TableTennisHumanPlayerRacket.h"
#include "match/setup/MatchEventsDelegate.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/TableTennisClassic.h"
#include "matchscene/testing/MatchTestKit.h"

namespace {

using namespace match_testing;

class RacketOnlyMatchTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The rallies depend on random numbers, so the fixed seed keeps the course of the match
    // repeatable.
    engine::Random::InitState(2163);
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(log);
  }
  void TearDown() override {
    Seam<MatchEndServices>::Emplace();
    EngineTest::TearDown();
  }
  // Makes an object from a registered template and switches it off, so the pattern itself takes no
  // part in the match. The start script switches on the copies it makes for the players.
  static engine::Ref<engine::GameObject> Template(const char* name) {
    engine::Ref<engine::GameObject> go = engine::Templates::Instantiate(name);
    go->SetActive(false);
    return go;
  }
  std::shared_ptr<RecordingEndServices::Log> log = std::make_shared<RecordingEndServices::Log>();
};

// Covers the whole path from the racket templates through the start script to a finished match.
// Both player types are set to racket, as the start script reads them when it chooses a template.
TEST_F(RacketOnlyMatchTest, BothRacketsServeAndReturnUntilTheGameIsWon) {
  MatchParameters::MatchParams& params = FreshMatchParams();
  params.p1Type = PlayerType::racket;
  params.p2Type = PlayerType::racket;
  params.pointsToWinGame = 3;
  // With a single game needed, the first game won also ends the match.
  params.gamesToWinMatch = 1;
  auto delegate = std::make_shared<RecordingDelegate>();
  params.eventsDelegate = delegate;
  MatchScene scene = BuildMatchScene(true);
  engine::Templates::Register("RacketHuman", [](engine::Ref<engine::GameObject> root) {
    root->AddComponent<TableTennisHumanPlayerRacket>()->autoPilot = true;
  });
  engine::Templates::Register(
      "RacketComputer", [](engine::Ref<engine::GameObject> root) { root->AddComponent<TableTennisAiPlayerRacket>(); });
  engine::Templates::Register("RacketBall", [](engine::Ref<engine::GameObject> root) { BuildBallTemplate(root); });
  // The templates have to be in place before StartMatch, since a missing one is logged and yields
  // no player.
  scene.starter->racketPlayerTemplate = Template("RacketHuman");
  scene.starter->racketAiTemplate = Template("RacketComputer");
  scene.starter->ballTemplate = Template("RacketBall");
  BuildCourtColliders(engine::GameObject::Create("Court"));
  engine::Ref<TableTennisClassic> classic = AddGameType<TableTennisClassic>(scene, MatchType::SinglePlayer);
  scene.starter->StartMatch(MatchType::SinglePlayer, classic);
  ASSERT_TRUE(scene.match());
  ASSERT_EQ(scene.match()->players.size(), 2u);
  ASSERT_TRUE(scene.match()->players[0].As<TableTennisHumanPlayerRacket>());
  ASSERT_TRUE(scene.match()->players[1].As<TableTennisAiPlayerRacket>());

  int strokes[2] = {0, 0};
  int lastShots = 0;
  // At most 18000 frames, five minutes at 60 frames a second. A match that never finishes
  // therefore fails on the completes check instead of hanging the test.
  for (int frame = 0; frame < 60 * 300 && delegate->completes == 0; ++frame) {
    engine::Runtime::Step();
    const int shots = classic->numShotsInPoint;
    // A stroke shows as a rise of the point's shot counter. When a new point resets it, say from 4
    // to 0, nothing is counted, but lastShots follows down to 0 so that the next serve counts
    // again.
    if (shots > lastShots && scene.match()->ball) {
      const engine::Ref<TableTennisPlayerBase> hitter = scene.match()->ball->playerThatHitBall();
      if (hitter) ++strokes[hitter->teamTag];
    }
    lastShots = shots;
  }
  // Exactly one completion is expected; on a failure the score shows how far the match got.
  EXPECT_EQ(delegate->completes, 1) << classic->scoreString();
  EXPECT_TRUE(classic->isGameWon());
  EXPECT_TRUE(classic->playerThatWon());
  // Both rackets served and returned: more strokes than the three points' serves.
  EXPECT_GT(strokes[0], 1);
  EXPECT_GT(strokes[1], 1);
}

}  // namespace
