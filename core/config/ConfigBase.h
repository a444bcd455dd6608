#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/AgeSignals.h"
#include "core/CurrencyType.h"
#include "core/PlayerIdStatusMessage.h"
#include "core/Singleton.h"
#include "core/config/APIConfig.h"
#include "core/config/AudioMixer.h"
#include "engine/ScriptableObject.h"

// The main configuration asset, loaded by the name "Config". The one in force is its Singleton
// (instance(); SetInstance, ResetInstance and HasInstance for tests and start-up).
class ConfigBase : public engine::ScriptableObject, public Singleton<ConfigBase> {
 public:
  enum class ZbFileIOCloudSyncTypes { WhisperSync = 0, ZbCloudSync = 1, ZbSaveLocalOnly = 2, ZbSnapshotCloudSync = 3 };
  enum class SocialProvider { GooglePlayServices = 0, AmazonGameCircle = 1 };
  enum class InAppProvider { GooglePlayServices = 0, AmazonInApp = 1 };

  // Test answers of the age-signals request.
  struct SignalsApiTesting {
    enum class ResponseType { Success = 0, Error = 1 };
    bool isAvailableInEditor = true;
    ResponseType responseType = ResponseType::Success;
    AgeSignalsResultData successData;
    AgeSignalsError errorData;
  };

  PlayerIdStatusMessage googlePlayerTestPlayerResponse;
  std::string facebookAppPlayerSuffix;
  std::string fakeFacebookPlayerId;
  bool useFakeFacebookPlayerId = false;
  bool debug = false;
  bool useProfilePictureInMultiplayer = false;
  bool fakePlayerId = false;
  std::string playerId;
  APIConfig servicesApiConfig;
  // Service ids and tokens are settings only: empty unless the asset sets them.
  std::string facebookAppId;
  std::string facebookLoginPermissions = "public_profile, user_friends";
  std::string facebookDisplayName;
  bool disableFacebookLoginIOS = false;
  std::string roomsListName;
  std::string facebookTestAccessToken;
  float cloudSyncTimeDelay = 30.0f;
  float cloudSyncTimeDelayWhenRequestFails = 120.0f;
  int maxSyncFrequency = 10;
  std::string adsMaterial;
  std::string styleName;
  std::string appName;
  std::string inAppAdsName;
  std::string matchServerUrl;
  std::string matchServerApp;
  int maxDisconnects = 2;
  std::string rankingsServerUrl;
  std::string rankingsApp;
  std::string iosAppId;
  std::string activeConfig;
  bool useHttpsForAdBundles = false;
  std::string activeConfigIOS;
  std::string activeConfigWinRT;
  std::string leaderboardId;
  bool canUseRate = false;
  bool gameCenterAvailable = false;
  std::string rateProvider;
  bool inAppAvailable = false;
  bool verifyPlayInApp = false;
  bool testingInAppPurchases = false;
  bool useGiftiz = false;
  bool canUseFacebook = false;
  std::string menuSceneName = "Scenes/MenuSceneDemo.scene";
  ZbFileIOCloudSyncTypes cloudSyncType = ZbFileIOCloudSyncTypes::WhisperSync;
  std::string gameCenterCategory;
  std::string mopubId;
  std::string suggestionUrl;
  std::string bugReportUrl;
  SocialProvider socialProvider = SocialProvider::GooglePlayServices;
  InAppProvider inAppProvider = InAppProvider::GooglePlayServices;
  std::string interstitialAdId;
  std::string amazonAppKey;
  int notificationLatestTime = 22;
  int notificationEarliestTime = 9;
  AudioMixer masterMixer;
  int minAudioVal = -80;
  int maxAudioVal = 0;
  int initialVolumeLevel = 50;
  std::string facebookError = "100";
  float multiplayerSkillPointsScale = 1.0f;
  float multiplayerSkillPointsOffset = 0.0f;
  int coinsCap = 100000000;
  int tokensCap = 100000;
  int zbDollarsCap = 100000000;
  int eloCap = 9999;
  int freeCoins = 50;
  int coinsForLike = 50;
  std::string appNameForDisplay;
  CurrencyType freeCoinsCurrencyType = CurrencyType::diamonds;

  // What instance() loads when no configuration is in force: "Config", or the asset its
  // activeConfig names. A missing "Config" is logged as an error and the constructor defaults
  // stand in (never null).
  static std::shared_ptr<ConfigBase> MakeInstance();

  // Only inside the development editor; this build never runs in one.
  bool isFakePlayerIdOn() const { return false; }
  bool IsSyncEnabledInCurrentScene() const;
  bool IsSyncEnabledInScene(std::string_view sceneName) const;
  std::string GetSuggestionUrl(std::string_view playerName, std::string_view appName, std::string_view pid) const;
  std::string GetBugReportUrl(std::string_view playerName, std::string_view appName, std::string_view pid) const;
  bool shouldShowAmazonAds() const { return !amazonAppKey.empty(); }
  std::string GetMatchServerAppName() const;

  // Percent-encodes a text for use as a query value.
  static std::string EscapeQueryValue(std::string_view text);
};

void from_json(const nlohmann::json& j, ConfigBase& c);
void from_json(const nlohmann::json& j, AudioMixer& m);
