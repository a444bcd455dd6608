#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"

namespace {

// The tool scenes' shipped assets load strictly as the types the tools register.
TEST(ToolAssetsTest, TheToolScenesShippedAssetsLoadStrictlyAsTheirRegisteredTypes) {
  engine::Runtime::Reset();
  for (const char* name : {"TournamentDefinitions", "EarlyCareerTool", "GameCharactersDB", "MatchmakingSimulator",
                           "DartModelConfig", "SinglePlayerDartConfig"}) {
    engine::LogCapture log;
    EXPECT_NE(engine::Resources::LoadRegistered(name), nullptr) << name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << name;
  }
  engine::Runtime::Reset();
}

}  // namespace
