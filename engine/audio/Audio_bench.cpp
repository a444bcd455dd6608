// Starting a sound once warm: an AudioSource's Play and PlayOneShot of a shipped clip, on the
// null backend and on OpenAL Soft's loopback device, against the 16.7 ms frame of 60 frames a
// second and against OpenAL's own start of a source (stop, buffer, gain, pitch, position, play)
// measured in the same run. Counters: per_start_ns, frame_share_pct (of 16.7 ms), openal_ratio
// (the engine's start over OpenAL's own) and allocs_per_start (operator new).
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/testing/BenchAllocationCounter.h"

namespace {

using Steady = std::chrono::steady_clock;
constexpr double kFrameNs = 1e9 / 60.0;
constexpr int kStarts = 4096;

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// OpenAL's own start of a sound on one of 32 sources, the work a voice start asks of it.
double RawOpenAlStartNs(const engine::AudioClip& clip) {
  std::vector<ALuint> sources(32);
  alGenSources(32, sources.data());
  const ALfloat at[3] = {0.5f, 0.8f, -1.0f};
  const auto start = [&](int i) {
    const ALuint s = sources[static_cast<size_t>(i % 32)];
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(clip.backendHandle));
    alSourcei(s, AL_LOOPING, AL_FALSE);
    alSourcef(s, AL_PITCH, 1.0f);
    alSourcef(s, AL_GAIN, 1.0f);
    alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcefv(s, AL_POSITION, at);
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
    alSourcef(s, AL_REFERENCE_DISTANCE, 2.0f);
    alSourcef(s, AL_MAX_DISTANCE, 500.0f);
    alSourcePlay(s);
  };
  for (int i = 0; i < 256; ++i) start(i);
  const auto t0 = Steady::now();
  for (int i = 0; i < kStarts; ++i) start(i);
  const double ns = std::chrono::duration<double, std::nano>(Steady::now() - t0).count() / kStarts;
  for (ALuint s : sources) alSourceStop(s);
  alDeleteSources(32, sources.data());
  return ns;
}

// Argument 0: the null backend, 1: the loopback device. Argument 1: 0 Play (the source's own
// clip, restarted), 1 PlayOneShot (the ball's and the players' way, over what plays).
void BM_StartSound(benchmark::State& state) {
  const bool openal = state.range(0) == 1;
  const bool oneShot = state.range(1) == 1;
  engine::Log::SetEchoToStderr(false);
  engine::Runtime::Reset();
  engine::OpenAlBackend* device = nullptr;
  if (openal) {
    std::string error;
    auto backend = engine::OpenAlBackend::OpenLoopback(48000, error);
    if (!backend) {
      state.SkipWithError(("no loopback device: " + error).c_str());
      return;
    }
    device = backend.get();
    engine::Audio::SetBackend(std::move(backend));
  }
  const engine::Ref<engine::AudioSource> source =
      engine::GameObject::Create("Racket")->AddComponent<engine::AudioSource>();
  source->clip = "ball_hit_medium";
  source->spatial = true;
  source->minDistance = 2.0f;
  const engine::AudioClip* clip = engine::Audio::Clip("ball_hit_medium");
  if (clip == nullptr) {
    state.SkipWithError("no clip ball_hit_medium in the assets");
    return;
  }
  const auto start = [&] {
    if (oneShot) {
      source->PlayOneShot("ball_hit_medium", 0.8f);
    } else {
      source->Play();
    }
  };
  for (int i = 0; i < 256; ++i) start();  // warm: the clip read and uploaded, the voices made
  double ns = 0, raw = 0;
  long long allocations = 0, starts = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    const auto t0 = Steady::now();
    for (int i = 0; i < kStarts; ++i) start();
    ns += std::chrono::duration<double, std::nano>(Steady::now() - t0).count();
    allocations += engine::testing::benchAllocations - before;
    starts += kStarts;
    if (device != nullptr && clip->backendHandle != 0) raw += RawOpenAlStartNs(*clip);
  }
  const double perStart = ns / static_cast<double>(starts);
  state.counters["per_start_ns"] = perStart;
  state.counters["frame_share_pct"] = 100.0 * perStart / kFrameNs;
  state.counters["allocs_per_start"] = static_cast<double>(allocations) / static_cast<double>(starts);
  if (device != nullptr) state.counters["openal_ratio"] = perStart / (raw / static_cast<double>(state.iterations()));
  engine::Runtime::Reset();
  engine::Audio::SetBackend(nullptr);
}
BENCHMARK(BM_StartSound)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"openal", "oneshot"})
    ->Iterations(20)
    ->Repetitions(5)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
