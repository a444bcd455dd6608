/*
 * Checks the core assets in two passes: all three must read without errors, then each is loaded by
 * name as its registered type and spot-checked.
 */
#include "core/Module.h"

#include <gtest/gtest.h>

#include "core/config/AppVersioning.h"
#include "core/config/ConfigBase.h"
#include "core/config/SettingsUI.h"
#include "core/testing/ShippedAssets.h"
#include "engine/Resources.h"
#include "engine/testing/EngineTest.h"

namespace {

class CoreModuleTest : public engine::testing::EngineTest {};

TEST_F(CoreModuleTest, ShippedAssetsReadStrictlyAsTheirRegisteredTypes) {
  // Comparing with an empty list, not a count, makes a failure print the error texts.
  EXPECT_EQ(ShippedAssetErrors({"Config", "SettingsUI", "AppVersioning"}), std::vector<std::string>{});
  // Cached as the registered type: loading them as that type finds them.
  auto config = engine::Resources::Load<ConfigBase>("Config");
  // ASSERT ends the test on a null asset, so the lines below never dereference one.
  ASSERT_TRUE(config);
  EXPECT_EQ(config->menuSceneName, "MenuSceneDemo");
  EXPECT_EQ(config->cloudSyncType, ConfigBase::ZbFileIOCloudSyncTypes::ZbSnapshotCloudSync);
  EXPECT_EQ(config->masterMixer.name, "Master");
  auto settings = engine::Resources::Load<SettingsUI>("SettingsUI");
  ASSERT_TRUE(settings);
  // Only emptiness is tested here, so entries can be added or changed without breaking this.
  EXPECT_FALSE(settings->settings.empty());
  EXPECT_FALSE(settings->colorsForPrizes.empty());
  auto versioning = engine::Resources::Load<AppVersioning>("AppVersioning");
  ASSERT_TRUE(versioning);
  EXPECT_GT(versioning->AppVersion, 0);
}

}  // namespace
