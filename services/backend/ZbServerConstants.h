#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/AssetSingleton.h"
#include "engine/ScriptableObject.h"

// The back end's address, keys and endpoint paths: the asset "ZbServerAssets/ZbServerConstants".
// Two settings override the asset: the option --backend-url (or TT_BACKEND_URL) replaces
// urlBase, and the signing key privateKey comes only from the environment variable
// TT_BACKEND_PRIVATE_KEY (empty when unset); the asset cannot hold it, and it is never logged.
class ZbServerConstants : public engine::ScriptableObject, public LoadedSingleton<ZbServerConstants> {
 public:
  // Whether the --backend-url (or TT_BACKEND_URL) given, if any, is an http or https address with
  // a host; false with a logged error when not.
  static bool UrlOptionValid();
  // An address of the form http://HOST... or https://HOST..., without spaces or control characters.
  static bool IsHttpAddress(const std::string& url);

  enum class DataProvider { NonSegmented = 0, Segmented = 1 };

  std::string privateKey;
  std::string publicKey;
  std::string appName;
  std::string urlBase;
  int32_t leadVersion = 0;

  std::string nonceUrlPath = "client/nonce";
  std::string timeUrlPath = "client/time";
  std::string leadUrlPath = "comp/lead";
  std::string updateUrlPath = "comp/update";
  std::string getIdUrlPath = "users/getId";
  std::string getPrizesUrlPath = "comp/getPrizes";
  std::string ackPrizesUrlPath = "comp/ackPrizes";
  std::string getActiveCompetitionUrlPath = "comp/active";
  std::string getCloudSyncUrlPath = "cs/get";
  std::string updateCloudSyncUrlPath = "cs/update";
  std::string FBLoginUrlPath = "login/fb";
  std::string FBInvitableFriendsPath = "facebook/getInvitableFriends";
  std::string PlayerProfilePath = "facebook/getPlayerProfile";
  std::string FBPlayingFriendsPath = "facebook/getPlayingFriends";
  std::string PlayerGetMessagesPath = "messages/getMessages";
  std::string MarkMessageReadPath = "messages/markAsRead";
  std::string getFriendProfilesPath = "cs/getProfiles";
  std::string getSegmentedLeaderboards = "comp/segmentedLead";
  std::string verifyInAppPurchases = "ia/play/verify";
  std::string exchangeCurrencyPath = "ia/exchange";
  std::string getOnlineEventsPath = "getonlineevents";
  std::string getOnlineEventsLeaderboardsPath = "geteventslead";
  std::string updateOnlineEventsPath = "updatechallengescore";
  std::string likeReplayPath = "likereplay";
  // The base address of the replay store (a public object store); not set by default.
  std::string replayStoreUrl;
  std::string getPositionPath = "getposition";
  std::string getPlayerPositionList = "comp/getPositions";
  std::string uploadLeadDataPath = "savedata";
  std::string getAppMessagesPath = "getMessage";
  std::string getEventMessagesPath = "messageforevent";
  std::string updateAppMessagesPath = "updateMessage";
  std::string createUserChallengePath = "createuserchallenge";
  std::string getUserChallengePath = "getuserchallenge";
  std::string getChallengesForPlayerPath = "getchallengesforplayer";
  std::string userChallengeReportScorePath = "uploadleaderboard";
  std::string likeUserChallengesPath = "setlikelevel";
  std::string rateUserChallengesPath = "setratinglevel";
  std::string getSingleChallengePath = "getchallengefromid";
  std::string userChallengeIncrementDownloadCountPath = "incDownloadCount";
  std::string createChallengeReportPath = "createchallengereport";

  int32_t fbInvitePagesToFetch = 2;
  int32_t maxEntriesPerLead = 5;
  DataProvider prizeLeaderboardType = DataProvider::NonSegmented;

  static constexpr const char* kAssetName = "ZbServerAssets/ZbServerConstants";

  // The asset in force is its LoadedSingleton (instance(): loaded on first use, and again once
  // unloaded; null while it cannot be loaded). SetInstance and ResetInstance for tests.
  // The asset with the settings applied: the back end's address from --backend-url or
  // TT_BACKEND_URL, the private key from TT_BACKEND_PRIVATE_KEY.
  static std::shared_ptr<ZbServerConstants> LoadInstance();

  std::string verifyInAppPurchasesUrl() const { return urlBase + verifyInAppPurchases; }
};

void from_json(const nlohmann::json& j, ZbServerConstants& c);
