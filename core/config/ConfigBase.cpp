#include "core/config/ConfigBase.h"

#include <cstdio>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"

std::shared_ptr<ConfigBase> ConfigBase::MakeInstance() {
  std::shared_ptr<ConfigBase> config = engine::Resources::Load<ConfigBase>("Config");
  if (config && !config->activeConfig.empty()) {
    // One step only: the replacement's own activeConfig is not followed.
    if (auto active = engine::Resources::Load<ConfigBase>(config->activeConfig)) config = std::move(active);
  }
  if (!config) {
    engine::Log::Error("The configuration asset \"Config\" is missing; running on its defaults");
    config = std::make_shared<ConfigBase>();
  }
  return config;
}

bool ConfigBase::IsSyncEnabledInCurrentScene() const {
  return IsSyncEnabledInScene(engine::SceneManager::activeSceneName());
}

bool ConfigBase::IsSyncEnabledInScene(std::string_view sceneName) const {
  if (menuSceneName.empty()) return true;
  return sceneName == instance().menuSceneName;
}

std::string ConfigBase::EscapeQueryValue(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out.append(buf);
    }
  }
  return out;
}

namespace {

std::string FeedbackUrl(const std::string& base, std::string_view playerName, std::string_view appName,
                        std::string_view pid) {
  std::string url = base + "?player_name=" + ConfigBase::EscapeQueryValue(playerName) +
                    "&game=" + ConfigBase::EscapeQueryValue(appName);
  if (!pid.empty()) url += "&player_id=" + ConfigBase::EscapeQueryValue(pid);
  return url;
}

}  // namespace

std::string ConfigBase::GetSuggestionUrl(std::string_view playerName, std::string_view appName,
                                         std::string_view pid) const {
  return FeedbackUrl(suggestionUrl, playerName, appName, pid);
}

std::string ConfigBase::GetBugReportUrl(std::string_view playerName, std::string_view appName,
                                        std::string_view pid) const {
  return FeedbackUrl(bugReportUrl, playerName, appName, pid);
}

std::string ConfigBase::GetMatchServerAppName() const { return debug ? matchServerApp + "testing" : matchServerApp; }

void from_json(const nlohmann::json& j, AudioMixer& m) {
  static const engine::json::Fields<AudioMixer> fields =
      engine::json::Fields<AudioMixer>().Add("name", &AudioMixer::name);
  fields.Read(j, m);
}

void from_json(const nlohmann::json& j, ConfigBase& c) {
  static const engine::json::Fields<ConfigBase> fields =
      engine::json::Fields<ConfigBase>()
          .Add("googlePlayerTestPlayerResponse", &ConfigBase::googlePlayerTestPlayerResponse)
          .Add("facebookAppPlayerSuffix", &ConfigBase::facebookAppPlayerSuffix)
          .Add("fakeFacebookPlayerId", &ConfigBase::fakeFacebookPlayerId)
          .Add("useFakeFacebookPlayerId", &ConfigBase::useFakeFacebookPlayerId)
          .Add("debug", &ConfigBase::debug)
          .Add("useProfilePictureInMultiplayer", &ConfigBase::useProfilePictureInMultiplayer)
          .Add("fakePlayerId", &ConfigBase::fakePlayerId)
          .Add("playerId", &ConfigBase::playerId)
          .Add("servicesApiConfig", &ConfigBase::servicesApiConfig)
          .Add("facebookAppId", &ConfigBase::facebookAppId)
          .Add("facebookLoginPermissions", &ConfigBase::facebookLoginPermissions)
          .Add("facebookDisplayName", &ConfigBase::facebookDisplayName)
          .Add("disableFacebookLoginIOS", &ConfigBase::disableFacebookLoginIOS)
          .Add("roomsListName", &ConfigBase::roomsListName)
          .Add("facebookTestAccessToken", &ConfigBase::facebookTestAccessToken)
          .Add("cloudSyncTimeDelay", &ConfigBase::cloudSyncTimeDelay)
          .Add("cloudSyncTimeDelayWhenRequestFails", &ConfigBase::cloudSyncTimeDelayWhenRequestFails)
          .Add("maxSyncFrequency", &ConfigBase::maxSyncFrequency)
          .Add("adsMaterial", &ConfigBase::adsMaterial)
          .Add("styleName", &ConfigBase::styleName)
          .Add("appName", &ConfigBase::appName)
          .Add("inAppAdsName", &ConfigBase::inAppAdsName)
          .Add("matchServerUrl", &ConfigBase::matchServerUrl)
          .Add("matchServerApp", &ConfigBase::matchServerApp)
          .Add("maxDisconnects", &ConfigBase::maxDisconnects)
          .Add("rankingsServerUrl", &ConfigBase::rankingsServerUrl)
          .Add("rankingsApp", &ConfigBase::rankingsApp)
          .Add("iosAppId", &ConfigBase::iosAppId)
          .Add("activeConfig", &ConfigBase::activeConfig)
          .Add("useHttpsForAdBundles", &ConfigBase::useHttpsForAdBundles)
          .Add("activeConfigIOS", &ConfigBase::activeConfigIOS)
          .Add("activeConfigWinRT", &ConfigBase::activeConfigWinRT)
          .Add("leaderboardId", &ConfigBase::leaderboardId)
          .Add("canUseRate", &ConfigBase::canUseRate)
          .Add("gameCenterAvailable", &ConfigBase::gameCenterAvailable)
          .Add("rateProvider", &ConfigBase::rateProvider)
          .Add("inAppAvailable", &ConfigBase::inAppAvailable)
          .Add("verifyPlayInApp", &ConfigBase::verifyPlayInApp)
          .Add("testingInAppPurchases", &ConfigBase::testingInAppPurchases)
          .Add("useGiftiz", &ConfigBase::useGiftiz)
          .Add("canUseFacebook", &ConfigBase::canUseFacebook)
          .Add("menuSceneName", &ConfigBase::menuSceneName)
          .Add("cloudSyncType", &ConfigBase::cloudSyncType)
          .Add("gameCenterCategory", &ConfigBase::gameCenterCategory)
          .Add("mopubId", &ConfigBase::mopubId)
          .Add("suggestionUrl", &ConfigBase::suggestionUrl)
          .Add("bugReportUrl", &ConfigBase::bugReportUrl)
          .Add("socialProvider", &ConfigBase::socialProvider)
          .Add("inAppProvider", &ConfigBase::inAppProvider)
          .Add("interstitialAdId", &ConfigBase::interstitialAdId)
          .Add("amazonAppKey", &ConfigBase::amazonAppKey)
          .Add("notificationLatestTime", &ConfigBase::notificationLatestTime)
          .Add("notificationEarliestTime", &ConfigBase::notificationEarliestTime)
          .Add("masterMixer", &ConfigBase::masterMixer)
          .Add("minAudioVal", &ConfigBase::minAudioVal)
          .Add("maxAudioVal", &ConfigBase::maxAudioVal)
          .Add("initialVolumeLevel", &ConfigBase::initialVolumeLevel)
          .Add("facebookError", &ConfigBase::facebookError)
          .Add("multiplayerSkillPointsScale", &ConfigBase::multiplayerSkillPointsScale)
          .Add("multiplayerSkillPointsOffset", &ConfigBase::multiplayerSkillPointsOffset)
          .Add("coinsCap", &ConfigBase::coinsCap)
          .Add("tokensCap", &ConfigBase::tokensCap)
          .Add("zbDollarsCap", &ConfigBase::zbDollarsCap)
          .Add("eloCap", &ConfigBase::eloCap)
          .Add("freeCoins", &ConfigBase::freeCoins)
          .Add("coinsForLike", &ConfigBase::coinsForLike)
          .Add("appNameForDisplay", &ConfigBase::appNameForDisplay)
          .Add("freeCoinsCurrencyType", &ConfigBase::freeCoinsCurrencyType);
  fields.Read(j, c);
}
