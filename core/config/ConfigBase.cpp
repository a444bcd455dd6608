#include "core/config/ConfigBase.h"

#include <cstdio>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"

ConfigBase& ConfigBase::instance() {
  if (_instance) return *_instance;
  _instance = engine::Resources::Load<ConfigBase>("Config");
  if (_instance && !_instance->activeConfig.empty()) {
    // One step only: the replacement's own activeConfig is not followed.
    if (auto active = engine::Resources::Load<ConfigBase>(_instance->activeConfig)) _instance = std::move(active);
  }
  if (!_instance) {
    engine::Log::Error("The configuration asset \"Config\" is missing; running on its defaults");
    _instance = std::make_shared<ConfigBase>();
  }
  return *_instance;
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

void from_json(const nlohmann::json& j, AudioMixer& m) { engine::json::Get(j, "name", m.name); }

void from_json(const nlohmann::json& j, ConfigBase& c) {
  using engine::json::Get;
#define TT_GET(field) Get(j, #field, c.field)
  TT_GET(googlePlayerTestPlayerResponse);
  TT_GET(facebookAppPlayerSuffix);
  TT_GET(fakeFacebookPlayerId);
  TT_GET(useFakeFacebookPlayerId);
  TT_GET(debug);
  TT_GET(useProfilePictureInMultiplayer);
  TT_GET(fakePlayerId);
  TT_GET(playerId);
  TT_GET(servicesApiConfig);
  TT_GET(facebookAppId);
  TT_GET(facebookLoginPermissions);
  TT_GET(facebookDisplayName);
  TT_GET(disableFacebookLoginIOS);
  TT_GET(roomsListName);
  TT_GET(facebookTestAccessToken);
  TT_GET(cloudSyncTimeDelay);
  TT_GET(cloudSyncTimeDelayWhenRequestFails);
  TT_GET(maxSyncFrequency);
  TT_GET(adsMaterial);
  TT_GET(styleName);
  TT_GET(appName);
  TT_GET(inAppAdsName);
  TT_GET(matchServerUrl);
  TT_GET(matchServerApp);
  TT_GET(maxDisconnects);
  TT_GET(rankingsServerUrl);
  TT_GET(rankingsApp);
  TT_GET(iosAppId);
  TT_GET(activeConfig);
  TT_GET(useHttpsForAdBundles);
  TT_GET(activeConfigIOS);
  TT_GET(activeConfigWinRT);
  TT_GET(leaderboardId);
  TT_GET(canUseRate);
  TT_GET(gameCenterAvailable);
  TT_GET(rateProvider);
  TT_GET(inAppAvailable);
  TT_GET(verifyPlayInApp);
  TT_GET(testingInAppPurchases);
  TT_GET(useGiftiz);
  TT_GET(canUseFacebook);
  TT_GET(menuSceneName);
  TT_GET(cloudSyncType);
  TT_GET(gameCenterCategory);
  TT_GET(mopubId);
  TT_GET(suggestionUrl);
  TT_GET(bugReportUrl);
  TT_GET(socialProvider);
  TT_GET(inAppProvider);
  TT_GET(interstitialAdId);
  TT_GET(amazonAppKey);
  TT_GET(notificationLatestTime);
  TT_GET(notificationEarliestTime);
  TT_GET(masterMixer);
  TT_GET(minAudioVal);
  TT_GET(maxAudioVal);
  TT_GET(initialVolumeLevel);
  TT_GET(facebookError);
  TT_GET(multiplayerSkillPointsScale);
  TT_GET(multiplayerSkillPointsOffset);
  TT_GET(coinsCap);
  TT_GET(tokensCap);
  TT_GET(zbDollarsCap);
  TT_GET(eloCap);
  TT_GET(freeCoins);
  TT_GET(coinsForLike);
  TT_GET(appNameForDisplay);
  TT_GET(freeCoinsCurrencyType);
#undef TT_GET
}
