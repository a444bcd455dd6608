#include "core/config/ZbBuildConfig.h"

#include "core/config/ConfigBase.h"
#include "engine/Json.h"

const ZbBuildConfig::GameAnalyticsKeys* ZbBuildConfig::gameAnalyticsKeysForPlatform(BuildPlatform platform) const {
  for (const auto& keys : gameAnalytics) {
    if (keys.platform == platform) return &keys;
  }
  return nullptr;
}

std::string ZbBuildConfig::FacebookAppId() { return ConfigBase::instance().facebookAppId; }

void from_json(const nlohmann::json& j, ZbBuildConfig::GameAnalyticsKeys& keys) {
  using Keys = ZbBuildConfig::GameAnalyticsKeys;
  static const engine::json::Fields<Keys> fields = engine::json::Fields<Keys>()
                                                       .Add("platform", &Keys::platform)
                                                       .Add("gameKey", &Keys::gameKey)
                                                       .Add("secretKey", &Keys::secretKey);
  fields.Read(j, keys);
}

void from_json(const nlohmann::json& j, ZbBuildConfig& config) {
  static const engine::json::Fields<ZbBuildConfig> fields =
      engine::json::Fields<ZbBuildConfig>()
          .Add("scenesToBuild", &ZbBuildConfig::scenesToBuild)
          .Add("optionalScenesToBuild", &ZbBuildConfig::optionalScenesToBuild)
          .Add("gameAnalytics", &ZbBuildConfig::gameAnalytics)
          .Add("standaloneScenesToBuild", &ZbBuildConfig::standaloneScenesToBuild)
          .Add("buildPlatform", &ZbBuildConfig::buildPlatform)
          .Add("enableProfiler", &ZbBuildConfig::enableProfiler)
          .Add("activeBuildPlatform", &ZbBuildConfig::activeBuildPlatform);
  fields.Read(j, config);
}
