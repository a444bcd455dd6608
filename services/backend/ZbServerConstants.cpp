#include "services/backend/ZbServerConstants.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/CommandLine.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Resources.h"

std::shared_ptr<ZbServerConstants> ZbServerConstants::LoadInstance() {
  std::shared_ptr<ZbServerConstants> loaded = engine::Resources::Load<ZbServerConstants>(kAssetName);
  if (!loaded) return nullptr;
  if (auto url = engine::CommandLine::Option("backend-url", "TT_BACKEND_URL"); url && !url->empty()) {
    loaded->urlBase = *url;
  }
  if (const char* key = std::getenv("TT_BACKEND_PRIVATE_KEY")) loaded->privateKey = key;
  return loaded;
}

bool ZbServerConstants::IsHttpAddress(const std::string& url) {
  size_t host = 0;
  if (url.rfind("http://", 0) == 0) {
    host = 7;
  } else if (url.rfind("https://", 0) == 0) {
    host = 8;
  } else {
    return false;
  }
  if (host >= url.size() || url[host] == '/' || url[host] == ':' || url[host] == '?' || url[host] == '#') return false;
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; });
}

bool ZbServerConstants::UrlOptionValid() {
  const bool given = engine::CommandLine::Option("backend-url").has_value();
  const std::optional<std::string> url = engine::CommandLine::Option("backend-url", "TT_BACKEND_URL");
  if (!url || IsHttpAddress(*url) || (url->empty() && !given)) return true;
  engine::Log::Error(std::string(given ? "--backend-url" : "TT_BACKEND_URL") + " is an http:// or https:// address " +
                     "of the back end, such as http://127.0.0.1:8780/ (given '" + *url + "')");
  return false;
}

void from_json(const nlohmann::json& j, ZbServerConstants& c) {
  using C = ZbServerConstants;
  // privateKey is left out on purpose: an asset that names it is refused.
  static const engine::json::Fields<C> fields =
      engine::json::Fields<C>()
          .Add("publicKey", &C::publicKey)
          .Add("appName", &C::appName)
          .Add("urlBase", &C::urlBase)
          .Add("leadVersion", &C::leadVersion)
          .Add("nonceUrlPath", &C::nonceUrlPath)
          .Add("timeUrlPath", &C::timeUrlPath)
          .Add("leadUrlPath", &C::leadUrlPath)
          .Add("updateUrlPath", &C::updateUrlPath)
          .Add("getIdUrlPath", &C::getIdUrlPath)
          .Add("getPrizesUrlPath", &C::getPrizesUrlPath)
          .Add("ackPrizesUrlPath", &C::ackPrizesUrlPath)
          .Add("getActiveCompetitionUrlPath", &C::getActiveCompetitionUrlPath)
          .Add("getCloudSyncUrlPath", &C::getCloudSyncUrlPath)
          .Add("updateCloudSyncUrlPath", &C::updateCloudSyncUrlPath)
          .Add("FBLoginUrlPath", &C::FBLoginUrlPath)
          .Add("FBInvitableFriendsPath", &C::FBInvitableFriendsPath)
          .Add("PlayerProfilePath", &C::PlayerProfilePath)
          .Add("FBPlayingFriendsPath", &C::FBPlayingFriendsPath)
          .Add("PlayerGetMessagesPath", &C::PlayerGetMessagesPath)
          .Add("MarkMessageReadPath", &C::MarkMessageReadPath)
          .Add("getFriendProfilesPath", &C::getFriendProfilesPath)
          .Add("getSegmentedLeaderboards", &C::getSegmentedLeaderboards)
          .Add("verifyInAppPurchases", &C::verifyInAppPurchases)
          .Add("exchangeCurrencyPath", &C::exchangeCurrencyPath)
          .Add("getOnlineEventsPath", &C::getOnlineEventsPath)
          .Add("getOnlineEventsLeaderboardsPath", &C::getOnlineEventsLeaderboardsPath)
          .Add("updateOnlineEventsPath", &C::updateOnlineEventsPath)
          .Add("likeReplayPath", &C::likeReplayPath)
          .Add("replayStoreUrl", &C::replayStoreUrl)
          .Add("getPositionPath", &C::getPositionPath)
          .Add("getPlayerPositionList", &C::getPlayerPositionList)
          .Add("uploadLeadDataPath", &C::uploadLeadDataPath)
          .Add("getAppMessagesPath", &C::getAppMessagesPath)
          .Add("getEventMessagesPath", &C::getEventMessagesPath)
          .Add("updateAppMessagesPath", &C::updateAppMessagesPath)
          .Add("createUserChallengePath", &C::createUserChallengePath)
          .Add("getUserChallengePath", &C::getUserChallengePath)
          .Add("getChallengesForPlayerPath", &C::getChallengesForPlayerPath)
          .Add("userChallengeReportScorePath", &C::userChallengeReportScorePath)
          .Add("likeUserChallengesPath", &C::likeUserChallengesPath)
          .Add("rateUserChallengesPath", &C::rateUserChallengesPath)
          .Add("getSingleChallengePath", &C::getSingleChallengePath)
          .Add("userChallengeIncrementDownloadCountPath", &C::userChallengeIncrementDownloadCountPath)
          .Add("createChallengeReportPath", &C::createChallengeReportPath)
          .Add("fbInvitePagesToFetch", &C::fbInvitePagesToFetch)
          .Add("maxEntriesPerLead", &C::maxEntriesPerLead)
          .Custom("prizeLeaderboardType", [](const nlohmann::json& v, C& c) {
            if (!v.is_number_integer() || (v.get<int>() != 0 && v.get<int>() != 1)) {
              throw engine::json::SchemaError("", "expected 0 (NonSegmented) or 1 (Segmented)");
            }
            c.prizeLeaderboardType = static_cast<C::DataProvider>(v.get<int>());
          });
  fields.Read(j, c);
}
