// Counts heap allocations over whole headless matches: once the first rally is over, the frames
// of a rally (from the frame after a serve is struck until the frame that ends the point) should
// allocate nothing. It runs alone, because it counts every allocation of the process.
#include <string>

#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/testing/ProcessAllocationCounter.h"
#include "engine/testing/TempDataDir.h"
#include "match/ball/MatchBall.h"
#include "match/setup/MatchParameters.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "progression/ZbPlayerSettings.h"
#include "save/store/ZbFileIO.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"

namespace {

// Rallies played before counting: the first one warms the pools and reserves the lists.
constexpr int kWarmRallies = 1;

struct RallyCount {
  long frames = 0;
  long allocations = 0;
  long allocatingFrames = 0;
};

RallyCount PlayAndCount(const std::string& opponent, int seed) {
  engine::Runtime::Reset();
  ZbPlayerSettings::ResetInstance();
  MatchParameters::InitParameters(nullptr);
  engine::CommandLine::Set("match", std::string());
  engine::CommandLine::Set("autopilot", std::string("1"));
  engine::CommandLine::Set("opponent", opponent);
  engine::Random::InitState(seed);
  HeadlessMatch::Register();
  engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
  RallyCount count;
  engine::Ref<MatchReport> report = engine::Object::FindObjectOfType<MatchReport>();
  if (!report) return count;
  report->quitWhenDone = false;
  for (int frame = 0; frame < 60 * 3600 && !report->finished; ++frame) {
    const engine::Ref<TableTennisMatchController> match =
        report->starter ? report->starter->match : engine::Ref<TableTennisMatchController>();
    const bool inRally = report->rallies >= kWarmRallies && match && match->ball && match->ball->isBallInGame();
    const int points = report->rallies;
    const int strokes = report->strokes;
    long allocations = 0;
    // Saves of earlier frames (the match's set-up, a point's end) finish on the writer thread
    // first; a rally frame's own saves would still be counted.
    if (inRally) ZbFileIO::instance().Flush();
    {
      AllocationCounter counter;
      engine::Runtime::Step();
      allocations = counter.count();
    }
    // A frame that ended the point (or struck a serve) belongs to the point's boundary.
    const bool stillInRally = match && match->ball && match->ball->isBallInGame();
    if (!inRally || !stillInRally || report->rallies != points || report->strokes != strokes) continue;
    ++count.frames;
    count.allocations += allocations;
    if (allocations > 0) ++count.allocatingFrames;
  }
  engine::Runtime::Reset();
  return count;
}

TEST(MatchAllocationTest, RallyFramesAllocateNothingOnceTheFirstRallyIsOver) {
  TempDataDir dir;
  for (const char* opponent : {"0", "4"}) {
    const RallyCount c = PlayAndCount(opponent, 8);
    ASSERT_GT(c.frames, 1000) << opponent;
    EXPECT_EQ(c.allocations, 0) << "opponent " << opponent << ": " << c.allocatingFrames << " of " << c.frames
                                << " rally frames allocated";
  }
  engine::CommandLine::Clear();
}

}  // namespace
