#include "core/config/ConfigBase.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/config/SoundManager.h"
#include "core/config/ZbBuildConfig.h"
#include "engine/JsonFields.h"

namespace {

TEST(ConfigBaseTest, MatchServerAppNameCarriesTheDebugSuffix) {
  ConfigBase config;
  config.matchServerApp = "tt";
  EXPECT_EQ(config.GetMatchServerAppName(), "tt");
  config.debug = true;
  EXPECT_EQ(config.GetMatchServerAppName(), "tttesting");
}

TEST(ConfigBaseTest, FeedbackAddressesEncodeTheirValues) {
  ConfigBase config;
  config.suggestionUrl = "https://example.org/suggest";
  config.bugReportUrl = "https://example.org/bug";
  EXPECT_EQ(config.GetSuggestionUrl("Anna Maria", "TT&Co", ""),
            "https://example.org/suggest?player_name=Anna%20Maria&game=TT%26Co");
  EXPECT_EQ(config.GetBugReportUrl("a=b", "tt", "p/1"),
            "https://example.org/bug?player_name=a%3Db&game=tt&player_id=p%2F1");
}

TEST(ConfigBaseTest, ConstructorDefaultsHoldNoServiceSecrets) {
  ConfigBase config;
  EXPECT_TRUE(config.facebookAppId.empty());
  EXPECT_TRUE(config.facebookTestAccessToken.empty());
  EXPECT_TRUE(config.servicesApiConfig.privateKey.empty());
  EXPECT_EQ(config.facebookLoginPermissions, "public_profile, user_friends");
  EXPECT_EQ(config.cloudSyncTimeDelay, 30.0f);
  EXPECT_EQ(config.maxSyncFrequency, 10);
  EXPECT_EQ(config.freeCoinsCurrencyType, CurrencyType::diamonds);
  ZbBuildConfig build;
  EXPECT_TRUE(build.gameAnalytics.empty());
  EXPECT_EQ(build.gameAnalyticsKeysForPlatform(ZbBuildConfig::BuildPlatform::GooglePlay), nullptr);
  build.gameAnalytics.push_back({ZbBuildConfig::BuildPlatform::Amazon, "a", ""});
  build.gameAnalytics.push_back({ZbBuildConfig::BuildPlatform::GooglePlay, "g1", ""});
  build.gameAnalytics.push_back({ZbBuildConfig::BuildPlatform::GooglePlay, "g2", ""});
  ASSERT_NE(build.gameAnalyticsKeysForPlatform(ZbBuildConfig::BuildPlatform::GooglePlay), nullptr);
  EXPECT_EQ(build.gameAnalyticsKeysForPlatform(ZbBuildConfig::BuildPlatform::GooglePlay)->gameKey, "g1");
}

TEST(ConfigBaseTest, AssetKeysOverwriteOnlyWhatTheyName) {
  const auto j = nlohmann::json::parse(R"({"debug": true, "maxDisconnects": 5, "menuSceneName": "MenuSceneDemo",
      "cloudSyncType": 3, "masterMixer": {"name": "Master"}, "servicesApiConfig": {"baseURL": "https://x"}})");
  ConfigBase config;
  from_json(j, config);
  EXPECT_TRUE(config.debug);
  EXPECT_EQ(config.maxDisconnects, 5);
  EXPECT_EQ(config.menuSceneName, "MenuSceneDemo");
  EXPECT_EQ(config.cloudSyncType, ConfigBase::ZbFileIOCloudSyncTypes::ZbSnapshotCloudSync);
  EXPECT_EQ(config.masterMixer.name, "Master");
  EXPECT_EQ(config.servicesApiConfig.baseURL, "https://x");
  EXPECT_EQ(config.coinsCap, 100000000);
  EXPECT_EQ(config.initialVolumeLevel, 50);
}

// The error text of reading `text` into a fresh T; empty when it is accepted.
template <class T>
std::string ReadError(const char* text) {
  T value;
  try {
    from_json(nlohmann::json::parse(text), value);
  } catch (const engine::json::SchemaError& e) {
    return e.what();
  }
  return "";
}

TEST(ConfigBaseTest, MisspeltKeysWrongTypesAndOutOfRangeNumbersAreRefusedWithTheirPath) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"appName": "tt", "appNmae": "x"})", "appNmae: unknown key"},
      {R"({"masterMixer": {"nmae": "Master"}})", "masterMixer.nmae: unknown key"},
      {R"({"servicesApiConfig": {"baseUrl": "https://x"}})", "servicesApiConfig.baseUrl: unknown key"},
      {R"({"maxDisconnects": "2"})", "maxDisconnects: expected a whole number, got string \"2\""},
      {R"({"maxSyncFrequency": 3000000000})", "maxSyncFrequency: out of range: number 3000000000"},
      {R"({"cloudSyncTimeDelay": 1e300})", "cloudSyncTimeDelay: out of range: number 1e+300"},
      {R"({"cloudSyncType": 1.5})", "cloudSyncType: expected a whole number, got number 1.5"},
      {R"({"debug": 1})", "debug: expected true or false, got number 1"},
      {R"({"googlePlayerTestPlayerResponse": {"isSuccess": "yes"}})",
       "googlePlayerTestPlayerResponse.isSuccess: expected true or false, got string \"yes\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadError<ConfigBase>(c.text), c.error) << c.text;
  EXPECT_EQ(ReadError<ZbBuildConfig>(R"({"gameAnalytics": [{"platform": 1}, {"platfrom": 2}]})"),
            "gameAnalytics[1].platfrom: unknown key");
  EXPECT_EQ(ReadError<ZbBuildConfig>(R"({"buildPlatform": "Amazon"})"),
            "buildPlatform: expected a whole number, got string \"Amazon\"");
}

TEST(ConfigBaseTest, TheStoredPlatformReplySkipsKeysANewerPlatformAdds) {
  ConfigBase config;
  from_json(nlohmann::json::parse(
                R"({"googlePlayerTestPlayerResponse": {"isSuccess": true, "playerId": "p1", "since": 2024}})"),
            config);
  EXPECT_TRUE(config.googlePlayerTestPlayerResponse.isSuccess);
  EXPECT_EQ(config.googlePlayerTestPlayerResponse.playerId, "p1");
}

TEST(SoundManagerTest, VolumeFollowsAnExponentialCurveBetweenTheMixerLimits) {
  const struct {
    int volume;
    int minLevel, maxLevel;
    float level;
  } cases[] = {
      {0, -80, 0, -80.0f},   {100, -80, 0, 0.0f}, {50, -80, 0, -49.79675f},
      {-20, -80, 0, -80.0f}, {250, -80, 0, 0.0f}, {50, -40, 10, -21.12297f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SoundManager::VolumeToLevel(c.volume, c.minLevel, c.maxLevel), c.level, 1e-3) << c.volume;
  }
  // Louder never gives a lower level.
  for (int v = 1; v <= 100; ++v) {
    EXPECT_GE(SoundManager::VolumeToLevel(v, -80, 0), SoundManager::VolumeToLevel(v - 1, -80, 0)) << v;
  }
}

}  // namespace

#include <filesystem>
#include <fstream>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDataDir.h"

namespace {

// A configuration asset folder of its own for each test.
class ConfigAssetTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ConfigBase::ResetInstance();
    engine::Resources::SetRoot(folder.path().string());
  }
  void TearDown() override {
    ConfigBase::ResetInstance();
    engine::Resources::SetRoot("");
    EngineTest::TearDown();
  }
  void Write(const std::string& name, const std::string& json) { std::ofstream(folder.File(name + ".json")) << json; }
  TempDataDir folder;
};

TEST_F(ConfigAssetTest, ActiveConfigReplacesConfigOneStepOnly) {
  Write("Config", R"({"appName": "base", "activeConfig": "Release"})");
  Write("Release", R"({"appName": "release", "activeConfig": "Third"})");
  Write("Third", R"({"appName": "third"})");
  EXPECT_EQ(ConfigBase::instance().appName, "release");
  EXPECT_EQ(&ConfigBase::instance(), &ConfigBase::instance());
}

TEST_F(ConfigAssetTest, MissingOverrideKeepsConfigAndMissingConfigKeepsDefaults) {
  Write("Config", R"({"appName": "base", "activeConfig": "Nowhere"})");
  EXPECT_EQ(ConfigBase::instance().appName, "base");
  ConfigBase::ResetInstance();
  std::filesystem::remove(folder.File("Config.json"));
  engine::Resources::UnloadAll();
  engine::LogCapture log;
  EXPECT_EQ(ConfigBase::instance().maxSyncFrequency, 10);
  EXPECT_TRUE(log.Contains("\"Config\" is missing"));
}

TEST_F(ConfigAssetTest, AMisspeltKeyRefusesTheAssetNamingItAndThePath) {
  Write("Config", R"({"appName": "base", "masterMixer": {"name": "Master", "vlume": 3}})");
  engine::LogCapture log;
  EXPECT_EQ(ConfigBase::instance().appName, "");  // the defaults stand in
  EXPECT_TRUE(log.Contains("asset \"Config\""));
  EXPECT_TRUE(log.Contains("masterMixer.vlume: unknown key"));
  EXPECT_TRUE(log.Contains("\"Config\" is missing"));
}

TEST_F(ConfigAssetTest, SyncRunsOnlyInTheMenuScene) {
  Write("Config", R"({"menuSceneName": "MenuSceneDemo"})");
  engine::SceneManager::RegisterScene("MenuSceneDemo", [] {});
  engine::SceneManager::RegisterScene("TableTennisMatch", [] {});
  const ConfigBase& config = ConfigBase::instance();
  engine::SceneManager::LoadSceneNow("TableTennisMatch");
  EXPECT_FALSE(config.IsSyncEnabledInCurrentScene());
  engine::SceneManager::LoadSceneNow("MenuSceneDemo");
  EXPECT_TRUE(config.IsSyncEnabledInCurrentScene());
  // The constructor's project path matches no scene; an empty name allows every scene.
  ConfigBase defaults;
  EXPECT_EQ(defaults.menuSceneName, "Scenes/MenuSceneDemo.scene");
  ConfigBase::SetInstance(std::make_shared<ConfigBase>());
  EXPECT_FALSE(defaults.IsSyncEnabledInCurrentScene());
  defaults.menuSceneName.clear();
  EXPECT_TRUE(defaults.IsSyncEnabledInCurrentScene());
}

TEST_F(ConfigAssetTest, VolumeSettingsReachTheMixerAndTheLog) {
  Write("Config", R"({"minAudioVal": -80, "maxAudioVal": 0})");
  engine::LogCapture log;
  auto sound = SoundManager::instance();
  ASSERT_TRUE(sound);
  sound->SetMusicVolume(100);
  sound->SetSfxVolume(0);
  EXPECT_TRUE(log.Has("actualMusicVol: 0"));
  EXPECT_TRUE(log.Has("actualSfxVol: -80"));
  EXPECT_EQ(ConfigBase::instance().masterMixer.GetFloat("musicVol"), 0.0f);
  EXPECT_EQ(ConfigBase::instance().masterMixer.GetFloat("sfxVol"), -80.0f);
}

}  // namespace
