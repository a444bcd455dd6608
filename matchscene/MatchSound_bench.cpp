// A match frame of the game's match scene with the crowd murmuring and a stroke sounding, on
// OpenAL Soft's loopback device against the same frames of the same seeded match on the null
// backend, both in one run (the order changing from one repetition to the next). A frame is what
// the main loop does for it: Runtime::Step and Audio::Update, timed in this thread's CPU time; the
// drawn variant also presents the frame off screen at 1280x720, as a window run does. The mix itself
// runs on a device's own thread; on the loopback device the benchmark renders it after the frame and
// reports it apart. (Handing it to a thread of its own made the frames slower, not faster: side by
// side with the frames it met their locks far more often than a device's mix, as the benchmark's
// frames come a thousand times closer together than a game's; one frame after the other, OpenAL's
// state went back and forth between the cores.) Each run reads the clip files once. Counters:
// null_us and openal_us (the mean such frame), ratio (openal over null), render_us (the mix of one
// frame's 800 samples) and frames (the frames measured per run).
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/Seam.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/OffscreenBackend.h"
#include "match/player/TableTennisPlayerBase.h"
#include "matchscene/MatchSceneContent.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/TableTennisClassic.h"
#include "matchscene/testing/MatchTestKit.h"
#include "presentation/screens/IntroLayer.h"

namespace {

using namespace match_testing;

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// This thread's CPU time in seconds: unlike the wall clock, it leaves out the time the thread
// waits while other processes run.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Run {
  double frameSeconds = 0;  // the frames with the crowd and a stroke sounding
  double renderSeconds = 0;
  int frames = 0;
};

bool StrokeSounding(const TableTennisMatchController& match) {
  for (const engine::Ref<TableTennisPlayerBase>& player : match.players) {
    if (!player) continue;
    for (const engine::Ref<engine::AudioSource>& source : player->audioSources) {
      if (source && source->isPlaying() && source->clip.rfind("ball_hit", 0) == 0) return true;
    }
  }
  return false;
}

// The frames measured after the start: three minutes of play (some 900 frames with a stroke
// sounding), twenty seconds when drawn (software drawing takes some 10 ms a frame).
int MeasuredFrames(bool drawn) { return drawn ? 60 * 20 : 60 * 180; }

// One seeded match for three minutes of play past its start on a backend; drawn, each frame is also
// drawn off screen at 1280x720, as the game's loop presents it in a window.
Run PlayOn(bool openal, bool drawn = false) {
  Run run;
  engine::Runtime::Reset();
  engine::Random::InitState(5);
  engine::DisplayBackend* display = nullptr;
  if (drawn) {
    engine::Screen::SetResolution(1280, 720);
    auto offscreen = engine::OffscreenBackend::Create();
    if (!offscreen) return run;
    display = offscreen.get();
    engine::Display::SetBackend(std::move(offscreen));
  }
  engine::OpenAlBackend* device = nullptr;
  if (openal) {
    std::string error;
    auto backend = engine::OpenAlBackend::OpenLoopback(48000, error);
    if (!backend) return run;
    device = backend.get();
    engine::Audio::SetBackend(std::move(backend));
  } else {
    engine::Audio::SetBackend(nullptr);
  }
  MatchParameters::MatchParams& params = FreshMatchParams();
  params.matchType = MatchType::SinglePlayer;
  params.pointsToWinGame = 99;
  MatchSceneContent content = MatchSceneContent::Build();
  std::vector<float> mix(800 * 2);
  const auto frame = [&]() -> double {
    const double t0 = ThreadCpuSeconds();
    engine::Runtime::Step();
    engine::Audio::Update();
    if (display != nullptr) display->Present();
    const double t1 = ThreadCpuSeconds();
    if (device != nullptr) {
      device->Render(mix.data(), 800);
      run.renderSeconds += ThreadCpuSeconds() - t1;
    }
    return t1 - t0;
  };
  // Past the intro, with every clip read once.
  for (int i = 0; i < 600; ++i) {
    frame();
    if (content.intro && content.intro->touchToContinue && content.intro->touchToContinue->activeSelf()) {
      content.intro->OnTouchToContinue();
    }
  }
  run.renderSeconds = 0;
  const engine::Ref<TableTennisMatchController> match = content.match();
  const engine::Ref<TableTennisClassic> classic = match ? match->gameType.As<TableTennisClassic>() : nullptr;
  for (int i = 0; i < MeasuredFrames(drawn) && match && classic; ++i) {
    const double seconds = frame();
    if (classic->audioSource && classic->audioSource->isPlaying() && StrokeSounding(*match)) {
      run.frameSeconds += seconds;
      ++run.frames;
    }
  }
  if (display != nullptr) engine::Display::Reset();
  engine::Runtime::Reset();
  engine::Audio::SetBackend(nullptr);
  return run;
}

void MatchFrameWithSound(benchmark::State& state, bool drawn) {
  engine::Log::SetEchoToStderr(false);
  engine::CommandLine::Set("autopilot", std::string("1"));
  Seam<MatchEndServices>::Emplace<RecordingEndServices>(std::make_shared<RecordingEndServices::Log>());
  static int repetition = 0;
  double nullSeconds = 0, openalSeconds = 0, renderSeconds = 0;
  int nullFrames = 0, openalFrames = 0;
  // Each run reads the clips' files once (their decoding is no part of a frame).
  engine::Audio::KeepReadClips(true);
  for (auto _ : state) {
    const bool openalFirst = repetition++ % 2 == 1;
    Run first = PlayOn(openalFirst, drawn);
    Run second = PlayOn(!openalFirst, drawn);
    const Run& onNull = openalFirst ? second : first;
    const Run& onOpenAl = openalFirst ? first : second;
    if (onOpenAl.frames == 0 || onNull.frames == 0) {
      state.SkipWithError("no frame with the crowd and a stroke sounding");
      break;
    }
    nullSeconds += onNull.frameSeconds;
    openalSeconds += onOpenAl.frameSeconds;
    nullFrames += onNull.frames;
    openalFrames += onOpenAl.frames;
    renderSeconds += onOpenAl.renderSeconds / MeasuredFrames(drawn);
  }
  engine::Audio::KeepReadClips(false);
  Seam<MatchEndServices>::Emplace();
  engine::CommandLine::Set("autopilot", std::nullopt);
  if (nullFrames == 0 || openalFrames == 0) return;
  const double nullUs = 1e6 * nullSeconds / nullFrames, openalUs = 1e6 * openalSeconds / openalFrames;
  state.counters["null_us"] = nullUs;
  state.counters["openal_us"] = openalUs;
  state.counters["ratio"] = openalUs / nullUs;
  state.counters["render_us"] = 1e6 * renderSeconds / static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(openalFrames) / static_cast<double>(state.iterations());
}
void BM_MatchFrameWithSound(benchmark::State& state) { MatchFrameWithSound(state, false); }
BENCHMARK(BM_MatchFrameWithSound)
    ->Iterations(1)
    ->Repetitions(10)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMillisecond);

// The frame as a window shows it: the step, the sound and the drawing. Mesa draws in this thread
// (LP_NUM_THREADS=0), so the thread's CPU time holds the whole frame.
void BM_DrawnMatchFrameWithSound(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "0", 0);
  MatchFrameWithSound(state, true);
}
BENCHMARK(BM_DrawnMatchFrameWithSound)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMillisecond);

}  // namespace
