#include "engine/Time.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class TimeTest : public testing::EngineTest {};

class FixedCounter : public Component {
 public:
  int fixed = 0;
  int updates = 0;
  float fixedDelta = 0.0f;
  void FixedUpdate() override {
    ++fixed;
    fixedDelta = Time::deltaTime();
  }
  void Update() override { ++updates; }
};

struct StepCase {
  int fps;
  float fixedStep;
  float timeScale;
  int frames;
  int expectedFixedSteps;
};

TEST_F(TimeTest, FixedStepsFollowTheScaledClock) {
  const StepCase cases[] = {
      {50, 0.02f, 1.0f, 10, 10}, {60, 0.02f, 1.0f, 60, 50}, {25, 0.02f, 1.0f, 5, 10},
      {60, 0.02f, 0.0f, 30, 0},  {50, 0.02f, 0.5f, 10, 5},  {30, 0.01f, 2.0f, 3, 20},
  };
  for (const auto& c : cases) {
    Runtime::Reset();
    Runtime::SetFrameRate(c.fps);
    Time::SetFixedDeltaTime(c.fixedStep);
    Time::SetTimeScale(c.timeScale);
    auto counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    Runtime::Run(c.frames);
    EXPECT_EQ(counter->fixed, c.expectedFixedSteps)
        << c.fps << " fps, step " << c.fixedStep << ", scale " << c.timeScale;
    EXPECT_EQ(counter->updates, c.frames);
    if (counter->fixed > 0) {
      EXPECT_FLOAT_EQ(counter->fixedDelta, c.fixedStep);
    }
  }
}

TEST_F(TimeTest, LongFramesAreCutToTheMaximumStep) {
  auto counter = GameObject::Create("c")->AddComponent<FixedCounter>();
  Runtime::Step(2.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
  EXPECT_LE(counter->fixed, 17);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
}

TEST_F(TimeTest, ClocksAdvancePerFrame) {
  Runtime::SetFrameRate(50);
  Time::SetTimeScale(0.5f);
  Runtime::Run(10);
  EXPECT_EQ(Time::frameCount(), 10);
  EXPECT_NEAR(Time::time(), 0.1f, 1e-5f);
  EXPECT_NEAR(Time::unscaledTime(), 0.2f, 1e-5f);
  EXPECT_NEAR(Time::deltaTime(), 0.01f, 1e-6f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.02f, 1e-6f);
  EXPECT_NEAR(Time::smoothDeltaTime(), 0.01f, 1e-4f);
  EXPECT_NEAR(Time::fixedTime(), 0.1f, 1e-5f);
}

TEST_F(TimeTest, BadSettingsAreRefused) {
  Log::SetEchoToStderr(false);
  LogCapture log;
  Time::SetFixedDeltaTime(0.0f);
  Time::SetFixedDeltaTime(-1.0f);
  Time::SetMaximumDeltaTime(0.0f);
  Runtime::SetFrameRate(0);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(Runtime::frameRate(), 60);
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  Time::SetTimeScale(-3.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Log::SetEchoToStderr(true);
}

TEST_F(TimeTest, RunForStepsWholeFrames) {
  Runtime::SetFrameRate(30);
  Runtime::RunFor(1.0f);
  EXPECT_EQ(Time::frameCount(), 30);
  Runtime::RunFor(0.001f);
  EXPECT_EQ(Time::frameCount(), 31);
  Runtime::RunFor(0.0f);
  EXPECT_EQ(Time::frameCount(), 31);
}

}  // namespace
}  // namespace engine
