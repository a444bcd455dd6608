/*
 * Plays the match scene headless, frame by frame, and judges the test game type by what it leaves
 * behind: its launch count, last target and last speed, and the match's report. Each test loads
 * the scene with a value of the test switch, finds the game type in the start script's list and
 * then steps the runtime itself. Nothing moves between steps, so settings made after loading are
 * in place before the first launch. Frame counts stand for time at 60 frames a second.
 */
#include "tools/TestMovesGameMode.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/testing/TempDataDir.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/MatchParameters.h"
#include "match/table/Table.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/TableTennisClassic.h"
#include "progression/ZbPlayerSettings.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"

namespace {

using engine::CommandLine;

// The runtime, time scale, player settings and match parameters are shared by the whole process,
// so they are reset both before and after each test. The command line is cleared as well, so that
// no switch reaches a later test.
class TestMovesGameModeTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    CommandLine::Clear();
  }
  static void Reset() {
    engine::Runtime::Reset();
    engine::Time::SetTimeScale(1.0f);
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
  }

  // The headless match command's scene with the test switch as given; the start script not yet run.
  static engine::Ref<TableTennisGameStartScript> Load(const std::string& testSwitch) {
    // Cleared first, because a test may load more than once and must see just the switches set
    // here.
    CommandLine::Clear();
    CommandLine::Set("match", std::string());
    CommandLine::Set("autopilot", std::string("1"));
    CommandLine::Set("test-match", testSwitch);
    // A fixed seed before the scene loads makes the random aims repeat from run to run.
    engine::Random::InitState(7);
    engine::Runtime::SetFrameRate(60);
    HeadlessMatch::Register();
    engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
    return engine::Object::FindObjectOfType<TableTennisGameStartScript>();
  }
  // The scene's test game type, found through the start script's list.
  static engine::Ref<TestMovesGameMode> TestType(const TableTennisGameStartScript& starter) {
    // The type is listed whether or not the switch is on, so finding it does not mean that it
    // plays. The result is empty when no entry is marked as the test match.
    for (const auto& config : starter.gameTypes) {
      if (config.isTestMatch) return config.gameType.As<TestMovesGameMode>();
    }
    return {};
  }
  TempDataDir dir;
};

TEST_F(TestMovesGameModeTest, TheSwitchPlaysTheTestTypeWhichLaunchesEveryDelayAndScoresNothing) {
  const engine::Ref<TableTennisGameStartScript> starter = Load("1");
  ASSERT_TRUE(starter);
  const engine::Ref<TestMovesGameMode> test = TestType(*starter);
  ASSERT_TRUE(test);
  std::vector<int> launchFrames;
  int strokes = 0;
  // Declared after the counter its callback writes to, so the connection is destroyed first.
  std::vector<engine::ScopedConnection> watching;
  int launched = 0;
  // Twelve simulated seconds leave room for the match to set up and for at least four launches two
  // seconds apart.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    engine::Runtime::Step();
    // The match appears only once the start script has run, so the connection is made on the first
    // frame that shows it, and just once.
    if (watching.empty() && starter->match) {
      watching.push_back(starter->match->strokePlayed().Connect(
          [&strokes](TableTennisPlayerBase&, const HitBallParamsPhysicsFlight&) { ++strokes; }));
    }
    if (test->ballsLaunched != launched) {
      launched = test->ballsLaunched;
      launchFrames.push_back(frame);
      // Random aim: somewhere on the local player's end line.
      EXPECT_LE(std::abs(test->lastTarget.x), Table::halfwidth + 1e-4f);
      // The default z of 1 aims a full half length down the table, on the negative side where the
      // local player stands.
      EXPECT_FLOAT_EQ(test->lastTarget.z, -Table::halfLength);
    }
  }
  ASSERT_TRUE(starter->match);
  EXPECT_EQ(starter->match->gameType.get(), static_cast<TableTennisGameTypeBase*>(test.get()));
  EXPECT_EQ(starter->match->players.size(), 1u);  // no opponent
  ASSERT_GE(launchFrames.size(), 4u);
  // The default delay of 2 seconds is 120 frames; one frame of slack allows for where the wait
  // happens to end.
  for (size_t i = 1; i < launchFrames.size(); ++i) EXPECT_NEAR(launchFrames[i] - launchFrames[i - 1], 120, 1);
  EXPECT_GT(strokes, 0);  // the local player returns balls
  const engine::Ref<MatchReport> report = engine::Object::FindObjectOfType<MatchReport>();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->pointsWon[0], 0);
  EXPECT_EQ(report->pointsWon[1], 0);
  // With no points awarded, nothing can bring the match to an end.
  EXPECT_FALSE(report->finished);
}

TEST_F(TestMovesGameModeTest, WithoutTheSwitchTheMatchTypesOwnGameTypePlays) {
  for (const char* off : {"0", "off"}) {
    Reset();
    const engine::Ref<TableTennisGameStartScript> starter = Load(off);
    ASSERT_TRUE(starter);
    ASSERT_TRUE(TestType(*starter));  // listed, never chosen
    // A single step is enough for the start script to create the match and choose its game type.
    engine::Runtime::Step();
    ASSERT_TRUE(starter->match);
    EXPECT_TRUE(starter->match->gameType.As<TableTennisClassic>()) << off;
  }
}

TEST_F(TestMovesGameModeTest, WithRandomOffEachCycleResetsBallAndPlayerThenAimsWhereSet) {
  const engine::Ref<TableTennisGameStartScript> starter = Load("1");
  ASSERT_TRUE(starter);
  const engine::Ref<TestMovesGameMode> test = TestType(*starter);
  ASSERT_TRUE(test);
  // Set before the first step, so that the first round already runs with these values.
  test->random = false;
  test->x = 0.5f;
  test->z = 0.5f;
  test->playerX = 0.25f;
  int frame = 0;
  // The bound of 20 seconds turns a player that never appears into a failed assertion instead of
  // an endless loop.
  while (frame < 60 * 20 && !test->humanPlayer) {
    engine::Runtime::Step();
    ++frame;
  }
  ASSERT_TRUE(test->humanPlayer);
  // Until the first launch the player stands at its place and waits a second.
  int firstLaunch = -1;
  int placed = -1;
  // The second launch is due about 4 seconds after the placement: 1 of pause, 2 of delay and 1 of
  // pause again. Eight seconds are therefore ample.
  for (int i = 0; i < 60 * 8 && test->ballsLaunched < 2; ++i, ++frame) {
    engine::Runtime::Step();
    const engine::Vector3 at = test->humanPlayer->playerPosition();
    // The place is a quarter half width sideways and 1.2 half lengths toward negative z, hence the
    // plus sign. Just the first such frame is kept.
    if (test->ballsLaunched == 0 && placed < 0 && std::abs(at.x - 0.25f * Table::halfwidth) < 1e-4f &&
        std::abs(at.z + 1.2f * Table::halfLength) < 1e-4f) {
      placed = frame;
    }
    if (test->ballsLaunched == 1 && firstLaunch < 0) firstLaunch = frame;
  }
  ASSERT_GE(placed, 0);
  ASSERT_GE(firstLaunch, 0);
  // The pause before a launch is one second, or 60 frames.
  EXPECT_NEAR(firstLaunch - placed, 60, 1);
  EXPECT_EQ(test->ballsLaunched, 2);
  EXPECT_FLOAT_EQ(test->lastTarget.x, 0.5f * Table::halfwidth);
  EXPECT_FLOAT_EQ(test->lastTarget.z, -0.5f * Table::halfLength);
}

TEST_F(TestMovesGameModeTest, StrengthPicksBetweenTheSlowestAndTheFastestGoodLaunch) {
  const engine::Ref<TableTennisGameStartScript> starter = Load("1");
  ASSERT_TRUE(starter);
  const engine::Ref<TestMovesGameMode> test = TestType(*starter);
  ASSERT_TRUE(test);
  // Init stores the match before it creates the player, so once the player exists the direct
  // launches below have a match to work with.
  for (int frame = 0; frame < 60 * 20 && !test->humanPlayer; ++frame) engine::Runtime::Step();
  ASSERT_TRUE(test->humanPlayer);
  const engine::Vector3 start = TestMovesGameMode::ballPosition();
  // Straight down the table, from the launch point toward the local player's half.
  const engine::Vector3 direction{0, 0, -1};
  const float angle = FlightInitialConditionsSearch::GetAngle(0.2f, 0.02f, start);
  std::vector<float> speeds;
  // The last two strengths lie outside 0 to 1 to test the clamp. No step runs between the calls,
  // so each speed read is that of the launch just made.
  for (float strength : {0.0f, 0.5f, 1.0f, 5.0f, -2.0f}) {
    test->ShootBall(start, direction, angle, 0.0f, strength);
    speeds.push_back(test->lastLaunchSpeed);
  }
  EXPECT_LT(speeds[0], speeds[1]);
  EXPECT_LT(speeds[1], speeds[2]);
  EXPECT_FLOAT_EQ(speeds[3], speeds[2]);  // clamped to the fastest
  EXPECT_FLOAT_EQ(speeds[4], speeds[0]);  // clamped to the slowest
  // The speed is linear in strength, so 0.5 gives the mean of the two ends.
  EXPECT_NEAR(speeds[1], (speeds[0] + speeds[2]) * 0.5f, 1e-3f);
}

}  // namespace
