#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// A build's description; input of the build tooling, not read by the running game.
class ZbBuildConfig {
 public:
  enum class BuildPlatform { Unknown = 0, GooglePlay = 1, Amazon = 2, IOS = 3, WinPhone8 = 4, Metro = 5 };

  // Analytics keys are settings of the build, empty unless the asset sets them.
  struct GameAnalyticsKeys {
    BuildPlatform platform = BuildPlatform::Unknown;
    std::string gameKey;
    std::string secretKey;
  };

  std::vector<std::string> scenesToBuild;
  std::vector<std::string> optionalScenesToBuild;
  std::vector<GameAnalyticsKeys> gameAnalytics;
  std::vector<std::string> standaloneScenesToBuild;
  BuildPlatform buildPlatform = BuildPlatform::Unknown;
  bool enableProfiler = false;
  BuildPlatform activeBuildPlatform = BuildPlatform::Unknown;

  // The first entry for the platform, or null.
  const GameAnalyticsKeys* gameAnalyticsKeysForPlatform(BuildPlatform platform) const;
  // The social network's application id of the configuration in force.
  static std::string FacebookAppId();
};

void from_json(const nlohmann::json& j, ZbBuildConfig::GameAnalyticsKeys& keys);
void from_json(const nlohmann::json& j, ZbBuildConfig& config);
