// Two engine worlds in one process: a world destroyed and made again plays a seeded match to the
// same lines, and a second match never sees the first one's rally context.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/testing/TempDataDir.h"
#include "match/ball/RallyContext.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "shell/GameScenes.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"

namespace {

using engine::CommandLine;
using engine::World;

// What a match leaves to compare: its report and the rally context its controller owned.
struct Played {
  std::vector<std::string> lines;
  bool finished = false;
  std::weak_ptr<RallyContext> rally;
  // Searches the match's context had made when its last point was reported.
  long long searches = -1;
  // Searches the context had made when the match's first stroke was played.
  long long searchesAtFirstStroke = -1;
};

class TwoWorldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CommandLine::Clear();
    dir_.emplace();
  }
  void TearDown() override {
    dir_.reset();
    CommandLine::Clear();
    // The program's other tests find a world in force.
    World::Create();
  }

  // The headless match against the opponent with the seed, in the world in force; soundsSeed
  // reseeds the sounds' stream after the game's seed.
  static Played Play(int opponent, int seed, std::optional<std::uint32_t> soundsSeed = std::nullopt) {
    CommandLine::Set("match", std::string());
    CommandLine::Set("opponent", std::to_string(opponent));
    CommandLine::Set("points", "5");
    CommandLine::Set("autopilot", "1");
    engine::Random::InitState(static_cast<std::uint32_t>(seed));
    if (soundsSeed) engine::Random::Sounds().Seed(*soundsSeed);
    engine::Runtime::SetFrameRate(60);
    // A new world has no scenes or templates: they are registered in it, as the game does.
    GameScenes::Register();
    HeadlessMatch::Register();
    engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
    Played played;
    engine::Ref<MatchReport> report = engine::Object::FindObjectOfType<MatchReport>();
    const engine::Ref<TableTennisGameStartScript> starter =
        engine::Object::FindObjectOfType<TableTennisGameStartScript>();
    if (!report || !starter) return played;
    report->quitWhenDone = false;
    std::vector<engine::ScopedConnection> watching;
    for (int frame = 0; frame < 60 * 1800 && !report->finished; ++frame) {
      if (watching.empty() && starter->match) {
        const engine::Ref<TableTennisMatchController> match = starter->match;
        played.rally = match->rallyShare();
        watching.push_back(match->strokePlayed().Connect([&played, match](TableTennisPlayerBase&, const auto&) {
          if (played.searchesAtFirstStroke < 0) played.searchesAtFirstStroke = match->rally().search.stats.searches;
        }));
      }
      engine::Runtime::Step();
    }
    if (const std::shared_ptr<RallyContext> rally = played.rally.lock()) played.searches = rally->search.stats.searches;
    played.lines = report->lines;
    played.finished = report->finished;
    return played;
  }

  std::optional<TempDataDir> dir_;
};

TEST_F(TwoWorldsTest, AWorldMadeAgainPlaysTheSameSeededMatchToTheSameLines) {
  World::Destroy();
  EXPECT_FALSE(World::exists());

  World::Create();
  const Played first = Play(2, 7);
  ASSERT_TRUE(first.finished);
  ASSERT_GT(first.lines.size(), 5u);
  const engine::Ref<MatchReport> firstReport = engine::Object::FindObjectOfType<MatchReport>();
  ASSERT_TRUE(firstReport);
  World::Destroy();
  EXPECT_FALSE(World::exists());
  EXPECT_FALSE(firstReport) << "a handle into a world that is gone answers empty";
  EXPECT_TRUE(first.rally.expired()) << "the match's rally context went with its world";

  World::Create();
  EXPECT_FALSE(firstReport) << "and stays empty in the next world";
  const Played second = Play(2, 7);
  ASSERT_TRUE(second.finished);
  EXPECT_EQ(second.lines, first.lines);
  World::Destroy();
}

TEST_F(TwoWorldsTest, ASecondMatchDoesNotSeeTheFirstOnesRallyContext) {
  World::Create();
  const Played first = Play(1, 3);
  ASSERT_TRUE(first.finished);
  ASSERT_GT(first.searches, 0);
  const std::shared_ptr<RallyContext> firstRally = first.rally.lock();
  ASSERT_TRUE(firstRally);

  // The same world, the scene loaded again: a new match with a context of its own.
  const Played second = Play(1, 3);
  ASSERT_TRUE(second.finished);
  const std::shared_ptr<RallyContext> secondRally = second.rally.lock();
  ASSERT_TRUE(secondRally);
  EXPECT_NE(secondRally, firstRally);
  EXPECT_EQ(firstRally->search.stats.searches, first.searches) << "the second match searched in its own context";
  EXPECT_EQ(second.searchesAtFirstStroke, first.searchesAtFirstStroke)
      << "the second match's context starts without the first one's searches";
  EXPECT_LT(second.searchesAtFirstStroke, first.searches);
  EXPECT_EQ(second.lines, first.lines) << "nothing of the first match's context reaches the second";
}

// What the sounds choose (which clip, whether the crowd cheers, for how long) never moves the match.
// Each match in a world of its own: the Gaussian draws' spare value lives in the world.
TEST_F(TwoWorldsTest, TheSoundsChoicesDoNotMoveASeededMatch) {
  World::Create();
  const Played first = Play(2, 7);
  ASSERT_TRUE(first.finished);
  World::Create();
  const Played second = Play(2, 7, 12345u);
  ASSERT_TRUE(second.finished);
  EXPECT_EQ(second.lines, first.lines);
}

}  // namespace
