#include "shell/Module.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Module.h"
#include "core/Seam.h"
#include "core/ZbFormat.h"
#include "engine/testing/EngineTest.h"
#include "match/Module.h"
#include "match/player/PlayerSources.h"
#include "matchscene/MatchEndServices.h"
#include "matchscene/Module.h"
#include "multiplayer/Module.h"
#include "platform/Module.h"
#include "presentation/Module.h"
#include "progression/Module.h"
#include "progression/SavedPlayerSources.h"
#include "progression/career/PlayerCareerLayer.h"
#include "save/Module.h"
#include "screens/Module.h"
#include "services/Module.h"
#include "social/Module.h"

namespace {

const std::vector<std::string> kModules = {"core",   "platform",     "screens",     "save",
                                           "match",  "services",     "multiplayer", "progression",
                                           "social", "presentation", "matchscene",  "shell"};

// The program's registrations, as the tests' start-up made them, lowest first.
void RegisterAll() {
  RegisterCoreModule();
  RegisterPlatformModule();
  RegisterScreensModule();
  RegisterSaveModule();
  RegisterMatchModule();
  RegisterServicesModule();
  RegisterMultiplayerModule();
  RegisterProgressionModule();
  RegisterSocialModule();
  RegisterPresentationModule();
  RegisterMatchsceneModule();
  RegisterShellModule();
}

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

  // Registering again fills the same seams.
  RegisterAll();
  EXPECT_EQ(SeamRegistry::levels(), kModules);
  EXPECT_NE(dynamic_cast<SavedPlayerSources*>(Seam<PlayerSources>::Find()), nullptr);
  EXPECT_TRUE(Seam<PlayerCareerLayer::MatchLoader>::HasValue());
}

}  // namespace
