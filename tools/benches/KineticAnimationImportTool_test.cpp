#include "tools/benches/KineticAnimationImportTool.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "tools/benches/KineticAnimationImport.h"

namespace {

class KineticAnimationImportToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Runtime::SetFrameRate(60);
    constants_.emplace();
    KineticAnimationImportTool::Register();
  }
  void TearDown() override {
    constants_.reset();
    engine::Runtime::Reset();
    engine::CommandLine::Clear();
  }
  std::optional<flight_testing::ScopedFlightConstants> constants_;
};

// An import that never reports its end: the driver gives up after 1200 frames (20 s at 60 frames a
// second) with its line and a failed exit, and not before.
TEST_F(KineticAnimationImportToolTest, AnImportThatNeverEndsFailsTheRunAfterTwentySecondsOfFrames) {
  engine::CommandLine::Set("animation", std::string("HopLeftShort"));
  engine::LogCapture log;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(KineticAnimationImportTool::kScene));
  engine::Runtime::Step();  // the driver starts the import
  const engine::Ref<KineticAnimationImportTool> tool = engine::Object::FindObjectOfType<KineticAnimationImportTool>();
  ASSERT_TRUE(tool);
  ASSERT_TRUE(tool->importer);
  ASSERT_TRUE(log.Contains("Importing HopLeftShort, "));
  tool->importer->SetEnabled(false);  // the animation is no longer measured: the import never ends

  int frames = 1;
  for (; frames < 1300 && !engine::Application::quitRequested(); ++frames) engine::Runtime::Step();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_GE(frames, 1200);
  EXPECT_LE(frames, 1202);
  EXPECT_EQ(engine::Application::exitCode(), 1);
  EXPECT_TRUE(log.Has("The animator never finished HopLeftShort within 20 s"));
  EXPECT_FALSE(log.Contains("Measured HopLeftShort"));
}

}  // namespace
