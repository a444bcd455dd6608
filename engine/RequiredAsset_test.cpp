/*
 * Runs the main loop with a required asset that does not exist and expects exit code 1 and an
 * error naming it. The fixture points Resources at a new temporary folder, named by process id so
 * that parallel runs do not share one, and removes it afterwards.
 */
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace {

class Needed : public engine::ScriptableObject {};
// Takes nothing from the JSON, so the missing file is what makes the load fail.
void from_json(const nlohmann::json&, Needed&) {}

class RequiredAssetTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = std::filesystem::temp_directory_path() / ("tt-required-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_);
    engine::Resources::SetRoot(root_.string());
    engine::CommandLine::Set("frames", std::string("5"));
  }
  void TearDown() override {
    engine::CommandLine::Set("frames", std::nullopt);
    engine::Resources::SetRoot("");
    std::filesystem::remove_all(root_);
    EngineTest::TearDown();
  }
  std::filesystem::path root_;
};

TEST_F(RequiredAssetTest, AMissingAssetAtRegistrationFailsTheRun) {
  engine::LogCapture log;
  // The load throws inside the registration function; Run must turn that into its return value,
  // not let it out.
  int code = engine::MainLoop::Run([] { engine::Resources::LoadRequired<Needed>("Config"); });
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(log.Contains("Required asset \"Config\""));
}

TEST_F(RequiredAssetTest, AMissingAssetInASceneFailsTheRunAtTheFrameEnd) {
  engine::LogCapture log;
  // Here registration itself succeeds, and the load fails later, when the scene's function runs.
  int code = engine::MainLoop::Run(
      [] { engine::SceneManager::RegisterScene("Start", [] { engine::Resources::LoadRequired<Needed>("Config"); }); });
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(log.Contains("Required asset \"Config\""));
  EXPECT_EQ(engine::Application::exitCode(), 1);
}

}  // namespace
