// The versus intro in the game's match scene: the real bodies play the demo rally behind it, and
// once it is passed the match starts with the demo's players and ball gone.
#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "match/player/TableTennisIntroPlayer.h"
#include "matchscene/MatchSceneContent.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/TableTennisMatchControllerIntro.h"
#include "matchscene/testing/MatchTestKit.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/PositionFollower.h"
#include "presentation/screens/IntroLayer.h"

namespace {

using namespace match_testing;

class IntroInMatchTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Seeded before the scene is built, so the demo rally and the match after it play out the same
    // way each run.
    engine::Random::InitState(11);
    // Anything the match would do at its end, such as loading the menu, goes to the recording
    // services instead of the real ones.
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(log);
  }
  void TearDown() override {
    // Refills the seam with the default services before the engine is torn down.
    Seam<MatchEndServices>::Emplace();
    EngineTest::TearDown();
  }
  // Shared with the recording services, and created with the fixture, so it exists before SetUp
  // hands it over.
  std::shared_ptr<RecordingEndServices::Log> log = std::make_shared<RecordingEndServices::Log>();
};

TEST_F(IntroInMatchTest, TheDemoRallyPlaysBehindTheIntroAndIsGoneOnceItIsPassed) {
  MatchParameters::MatchParams& params = FreshMatchParams();
  params.matchType = MatchType::SinglePlayer;
  MatchSceneContent content = MatchSceneContent::Build();
  // The match and the demo are looked for only after a first step, which gives the start script
  // its turn to run.
  engine::Runtime::Step();
  ASSERT_TRUE(content.match());
  ASSERT_TRUE(content.intro);
  EXPECT_TRUE(content.intro->gameObject()->activeSelf());
  // While the intro is up the real match exists but isn't ready; the rally on screen belongs to
  // the separate demo controller.
  EXPECT_FALSE(content.match()->isMatchReady());
  EXPECT_EQ(engine::Object::FindObjectsOfType<TableTennisMatchControllerIntro>().size(), 1u);
  // One for each side of the demo rally.
  EXPECT_EQ(engine::Object::FindObjectsOfType<TableTennisIntroPlayer>().size(), 2u);

  engine::Runtime::RunFor(4.0f);
  // After four seconds the prompt to continue must be showing; the test stops here otherwise, as
  // passing the intro would then prove nothing.
  ASSERT_TRUE(content.intro->touchToContinue->activeSelf());
  // Called directly in place of a tap on the screen.
  content.intro->OnTouchToContinue();
  engine::Runtime::Step();
  EXPECT_FALSE(content.intro->gameObject()->activeSelf());
  // One step after the intro is passed, neither the demo's controller nor its players may be left,
  // or they would play on beside the real match.
  EXPECT_TRUE(engine::Object::FindObjectsOfType<TableTennisMatchControllerIntro>().empty());
  EXPECT_TRUE(engine::Object::FindObjectsOfType<TableTennisIntroPlayer>().empty());
  EXPECT_TRUE(content.match()->isMatchReady());
  // The match plays on with its own ball.
  engine::Runtime::RunFor(6.0f);
  EXPECT_TRUE(content.match()->ball);
}

}  // namespace

// The intro's own way of adding a copy: into a demo-rally controller only.
TEST_F(IntroInMatchTest, TheIntroAddsPlayerCopiesToADemoRallyControllerOnly) {
  MatchParameters::MatchParams& params = FreshMatchParams();
  params.matchType = MatchType::SinglePlayer;
  MatchSceneContent content = MatchSceneContent::Build();
  engine::Runtime::Step();
  const auto demos = engine::Object::FindObjectsOfType<TableTennisMatchControllerIntro>();
  ASSERT_EQ(demos.size(), 1u);
  const engine::Ref<TableTennisPlayerBase> player = content.match()->GetPlayer(1);
  ASSERT_TRUE(player);
  // The demo already has its own players, so the test looks for one more rather than for a fixed
  // number.
  const size_t before = demos[0]->players.size();
  const engine::Ref<TableTennisIntroPlayer> copy = IntroLayer::AddIntroPlayer(*player, demos[0]);
  ASSERT_TRUE(copy);
  EXPECT_EQ(demos[0]->players.size(), before + 1);
  EXPECT_EQ(copy->teamTag, player->teamTag);
  EXPECT_EQ(copy->tableSide, player->tableSide);
  // The copy is a further component on the player's own object, not a new object; it takes over
  // the team and the table side.
  EXPECT_EQ(copy->gameObject(), player->gameObject());

  EXPECT_FALSE(IntroLayer::AddIntroPlayer(*player, content.match()));  // the real match is no demo
  // An empty controller is turned down just like the real match: no copy comes back.
  EXPECT_FALSE(IntroLayer::AddIntroPlayer(*player, {}));
}
