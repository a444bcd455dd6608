// Counts heap allocations to show that starting a sound allocates nothing once warm, through
// the engine's source and OpenAL Soft's loopback device alike: Play, PlayOneShot, the frame's
// update of the voices and the mix. This test runs alone, because it counts every allocation of
// the process, on every thread (OpenAL's own included), at the allocator itself.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/ProcessAllocationCounter.h"

namespace {

class SoundStartAllocationTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    engine::Audio::SetBackend(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(SoundStartAllocationTest, StartingSoundsAllocatesNothingOnceWarm) {
  for (const bool device : {false, true}) {
    SCOPED_TRACE(device ? "loopback device" : "null backend");
    if (device) {
      std::string error;
      auto backend = engine::OpenAlBackend::OpenLoopback(48000, error);
      ASSERT_TRUE(backend) << error;
      engine::Audio::SetBackend(std::move(backend));
    }
    auto* loopback = dynamic_cast<engine::OpenAlBackend*>(&engine::Audio::backend());
    engine::GameObject::Create("Camera")->AddComponent<engine::AudioListener>();
    const engine::Ref<engine::AudioSource> racket =
        engine::GameObject::Create("Racket")->AddComponent<engine::AudioSource>();
    racket->spatial = true;
    const engine::Ref<engine::AudioSource> crowd =
        engine::GameObject::Create("Crowd")->AddComponent<engine::AudioSource>();
    crowd->clip = "CrowdAmbient";
    crowd->loop = true;
    const char* strokes[] = {"ball_hit_soft", "ball_hit_medium", "ball_hit_hard", "ball_hit_hard2"};
    const char* contacts[] = {"BallHitTable01", "BallHitTable02", "BallHitTable03", "BallHitFloor01",
                              "BallHitFloor02", "ShoeSqueek01",   "ShoeSqueek02",   "CheerEnd01",
                              "CheerMiss02",    "CheerInGame01",  "SfxSample"};
    std::vector<float> mix(800 * 2);
    // A clip for each frame in an order of no pattern (a fixed sequence of a linear congruence),
    // a stroke and a contact in every frame: far denser than a match.
    uint32_t draw = 1;
    const auto next = [&draw](uint32_t n) {
      draw = draw * 1664525u + 1013904223u;
      return (draw >> 16) % n;
    };
    const auto frame = [&](int i) {
      racket->clip = strokes[next(4)];
      racket->Play();
      racket->PlayOneShot(contacts[next(11)], 0.8f);
      racket->transform()->SetPosition({0.1f * static_cast<float>(i % 7), 0.9f, -1.2f});
      if (i % 30 == 0) crowd->Play();
      engine::Runtime::Step();
      engine::Audio::Update();
      if (loopback) loopback->Render(mix.data(), 800);
    };
    // Warm: every clip read and uploaded, and played as often at once as it will be; then the same
    // sounds again.
    for (int i = 0; i < 900; ++i) frame(i);
    draw = 1;
    {
      AllocationCounter counter;
      for (int i = 0; i < 900; ++i) frame(i);
      EXPECT_EQ(counter.count(), 0);
    }
    engine::Runtime::Reset();
  }
}

}  // namespace
