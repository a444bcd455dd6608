#include "shell/Module.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "core/ZbFormat.h"
#include "engine/testing/EngineTest.h"
#include "match/player/PlayerSources.h"
#include "matchscene/MatchEndServices.h"
#include "progression/SavedPlayerSources.h"
#include "progression/career/PlayerCareerLayer.h"

namespace {

const std::vector<std::string> kModules = {"core",   "platform",     "screens",     "save",
                                           "match",  "services",     "multiplayer", "progression",
                                           "social", "presentation", "matchscene",  "shell"};

class ShellModuleTest : public engine::testing::EngineTest {};

// Each module opens its registration level in module order, and the tear-down empties them all,
// a higher module's implementation of a lower seam with the higher module's level.
TEST_F(ShellModuleTest, TheModulesRegisterInLevelsAndTheTearDownEmptiesThemInReverse) {
  EXPECT_EQ(SeamRegistry::levels(), kModules);
  ASSERT_NE(dynamic_cast<SavedPlayerSources*>(Seam<PlayerSources>::Find()), nullptr);
  EXPECT_TRUE(Seam<MatchEndServices>::HasValue());
  EXPECT_TRUE(Seam<MatchEndServices::SceneLoaders>::HasValue());
  EXPECT_TRUE(Seam<PlayerCareerLayer::MatchLoader>::HasValue());
  EXPECT_TRUE(Seam<ZbFormat::PlayerNameSource>::HasValue());

  SeamRegistry::UnregisterAll();
  EXPECT_EQ(SeamRegistry::levelCount(), 0u);
  EXPECT_FALSE(Seam<PlayerSources>::HasValue());
  EXPECT_FALSE(Seam<MatchEndServices>::HasValue());
  EXPECT_FALSE(Seam<MatchEndServices::SceneLoaders>::HasValue());
  EXPECT_FALSE(Seam<PlayerCareerLayer::MatchLoader>::HasValue());
  EXPECT_FALSE(Seam<ZbFormat::PlayerNameSource>::HasValue());

  // Registering again, as the game and the tools program start, fills the same seams.
  RegisterModulesThroughShell();
  EXPECT_EQ(SeamRegistry::levels(), kModules);
  EXPECT_NE(dynamic_cast<SavedPlayerSources*>(Seam<PlayerSources>::Find()), nullptr);
  EXPECT_TRUE(Seam<PlayerCareerLayer::MatchLoader>::HasValue());
}

}  // namespace
