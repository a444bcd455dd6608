/*
 * Loads assets by their registered names and fails on a null result or on any error logged during
 * the load.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "tools/benches/BallHitTool.h"
#include "tools/benches/BallShooterTool.h"
#include "tools/benches/MoveListTool.h"
#include "tools/benches/PlayerControlTool.h"

namespace {

// The tool scenes' shipped assets load strictly as the types the tools register.
TEST(ToolAssetsTest, TheToolScenesShippedAssetsLoadStrictlyAsTheirRegisteredTypes) {
  engine::Runtime::Reset();
  for (const char* name : {"TournamentDefinitions", "EarlyCareerTool", "GameCharactersDB", "MatchmakingSimulator",
                           "DartModelConfig", "SinglePlayerDartConfig"}) {
    // Made anew for each name, so an error counts against the asset whose load logged it.
    engine::LogCapture log;
    EXPECT_NE(engine::Resources::LoadRegistered(name), nullptr) << name;
    // Catches a load that returns an object but still logs an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << name;
  }
  engine::Runtime::Reset();
}

// The benches' and demos' shipped assets, registered by their tools.
TEST(ToolAssetsTest, TheBenchesShippedAssetsLoadStrictlyAsTheirRegisteredTypes) {
  engine::Runtime::Reset();
  // Registration comes after the reset and before the loads, which look the assets up by the
  // tools' type names.
  BallHitTool::Register();
  BallShooterTool::Register();
  MoveListTool::Register();
  PlayerControlTool::Register();
  for (const char* name : {BallHitTestSettings::kTypeName, BallShooterSettings::kTypeName,
                           MoveListDemoSettings::kTypeName, PlayerControlSettings::kTypeName}) {
    engine::LogCapture log;
    EXPECT_NE(engine::Resources::LoadRegistered(name), nullptr) << name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << name;
  }
  // Leaves a freshly reset runtime to the next test.
  engine::Runtime::Reset();
}

}  // namespace
