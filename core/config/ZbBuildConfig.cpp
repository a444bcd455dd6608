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
  engine::json::Get(j, "platform", keys.platform);
  engine::json::Get(j, "gameKey", keys.gameKey);
  engine::json::Get(j, "secretKey", keys.secretKey);
}

void from_json(const nlohmann::json& j, ZbBuildConfig& config) {
  engine::json::Get(j, "scenesToBuild", config.scenesToBuild);
  engine::json::Get(j, "optionalScenesToBuild", config.optionalScenesToBuild);
  engine::json::Get(j, "gameAnalytics", config.gameAnalytics);
  engine::json::Get(j, "standaloneScenesToBuild", config.standaloneScenesToBuild);
  engine::json::Get(j, "buildPlatform", config.buildPlatform);
  engine::json::Get(j, "enableProfiler", config.enableProfiler);
  engine::json::Get(j, "activeBuildPlatform", config.activeBuildPlatform);
}
