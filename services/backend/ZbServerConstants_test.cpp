#include "services/backend/ZbServerConstants.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/JsonFields.h"
#include "engine/Resources.h"
#include "engine/testing/EngineTest.h"

namespace {

using ZbServerConstantsTest = engine::testing::EngineTest;

TEST_F(ZbServerConstantsTest, TheShippedAssetPointsAtLoopbackAndHoldsNoSigningKey) {
  unsetenv("TT_BACKEND_PRIVATE_KEY");
  auto constants = ZbServerConstants::instance();
  ASSERT_NE(constants, nullptr);
  EXPECT_EQ(constants->urlBase.rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_TRUE(constants->privateKey.empty());
  EXPECT_FALSE(constants->appName.empty());
  EXPECT_EQ(constants->getCloudSyncUrlPath, "cs/get");
  EXPECT_EQ(constants->verifyInAppPurchasesUrl(), constants->urlBase + "ia/play/verify");
}

TEST_F(ZbServerConstantsTest, TheSettingsGiveTheAddressAndTheKey) {
  engine::CommandLine::Set("backend-url", "http://127.0.0.1:9/");
  setenv("TT_BACKEND_PRIVATE_KEY", "from-env", 1);
  auto constants = ZbServerConstants::instance();
  unsetenv("TT_BACKEND_PRIVATE_KEY");
  engine::CommandLine::Set("backend-url", std::nullopt);
  ASSERT_NE(constants, nullptr);
  EXPECT_EQ(constants->urlBase, "http://127.0.0.1:9/");
  EXPECT_EQ(constants->privateKey, "from-env");
}

TEST_F(ZbServerConstantsTest, AnAssetThatNamesTheSigningKeyIsRefused) {
  ZbServerConstants constants;
  EXPECT_THROW(from_json(nlohmann::json{{"privateKey", "k"}}, constants), engine::json::SchemaError);
  EXPECT_THROW(from_json(nlohmann::json{{"prizeLeaderboardType", 2}}, constants), engine::json::SchemaError);
  from_json(nlohmann::json{{"prizeLeaderboardType", 1}, {"nonceUrlPath", "n"}}, constants);
  EXPECT_EQ(constants.prizeLeaderboardType, ZbServerConstants::DataProvider::Segmented);
  EXPECT_EQ(constants.nonceUrlPath, "n");
}

}  // namespace
