#include "services/backend/SocialRequests.h"

#include "core/config/ConfigBase.h"
#include "platform/ZbFacebook.h"
#include "save/store/ZbUID.h"

using Backend = ZbServerRequestsBackend;
using backend_catalogue::At;
using backend_catalogue::Constants;
using backend_catalogue::Signed;

namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

}  // namespace

Backend::FacebookLoginRequest::FacebookLoginRequest() : app(Constants().appName), installId(ZbUID::InstallId()) {
  if (ConfigBase::instance().canUseFacebook) {
    if (const AccessTokenSource* source = Seam<AccessTokenSource>::Find()) {
      accessToken = (*source)();
    } else if (auto facebook = ZbFacebook::instance()) {
      accessToken = facebook->GetAccessToken();
    }
  }
}

std::string Backend::FacebookLoginRequest::GetUrl() {
  UrlBuilder builder = At(Constants().FBLoginUrlPath);
  builder.addParams("app", app).addParams("installId", installId).addParams("accessToken", accessToken);
  return Signed(builder);
}

Backend::FacebookInviteFriends::FacebookInviteFriends() : pagesToFetch(Constants().fbInvitePagesToFetch) {}

std::string Backend::FacebookInviteFriends::GetUrl() {
  UrlBuilder builder = At(Constants().FBInvitableFriendsPath);
  builder.addParams("app", app).addParams("pid", pid).addParams("pages", pagesToFetch);
  return Signed(builder);
}

Backend::FacebookPlayingFriends::FacebookPlayingFriends() = default;

std::string Backend::FacebookPlayingFriends::GetUrl() {
  UrlBuilder builder = At(Constants().FBPlayingFriendsPath);
  builder.addParams("app", app).addParams("pid", pid);
  return Signed(builder);
}

Backend::PlayerProfileRequest::PlayerProfileRequest() = default;

std::string Backend::PlayerProfileRequest::GetUrl() {
  UrlBuilder builder = At(Constants().PlayerProfilePath);
  builder.addParams("app", app).addParams("pid", pid);
  return Signed(builder);
}

Backend::ZbServerGetFriendProfiles::ZbServerGetFriendProfiles(std::vector<std::string> fileKeys)
    : files(std::move(fileKeys)) {}

std::string Backend::ZbServerGetFriendProfiles::GetUrl() {
  UrlBuilder builder = At(Constants().getFriendProfilesPath);
  builder.addParams("app", app).addParams("pid", pid);
  builder.addParams("filename", std::vector<std::optional<std::string>>(files.begin(), files.end()));
  return Signed(builder);
}

Backend::ZbServerPlayerMessages::ZbServerPlayerMessages() = default;

std::string Backend::ZbServerPlayerMessages::GetUrl() {
  UrlBuilder builder = At(Constants().PlayerGetMessagesPath);
  builder.addParams("app", app).addParams("pid", pid);
  return Signed(builder);
}

Backend::ZbServerMarkMessagesAsRead::ZbServerMarkMessagesAsRead(std::string ids) : requestIds(std::move(ids)) {}

std::string Backend::ZbServerMarkMessagesAsRead::GetUrl() {
  UrlBuilder builder = At(Constants().MarkMessageReadPath);
  builder.addParams("app", app).addParams("pid", pid).addParams("requestIds", requestIds);
  return Signed(builder);
}

Backend::AppMessagesRequest::AppMessagesRequest() = default;

std::string Backend::AppMessagesRequest::GetUrl() {
  UrlBuilder builder = At(Constants().getAppMessagesPath);
  builder.addParams("app", app).addParams("playerID", pid);
  return Signed(builder);
}

Backend::EventMessagesRequest::EventMessagesRequest() = default;
Backend::EventMessagesRequest::EventMessagesRequest(std::string playerId) { pid = std::move(playerId); }

std::string Backend::EventMessagesRequest::GetUrl() {
  UrlBuilder builder = At(Constants().getEventMessagesPath);
  builder.addParams("app", app).addParams("playerId", pid);
  return Signed(builder);
}

Backend::UpdateAppMessageRead::UpdateAppMessageRead(std::string id) : messageId(std::move(id)) {
  cache = CacheStategy::DontCache;
}

std::string Backend::UpdateAppMessageRead::GetUrl() {
  UrlBuilder builder = At(Constants().updateAppMessagesPath);
  builder.addParams("message_id", messageId).addParams("pid", pid);
  return Signed(builder);
}

Backend::CreateAppMessagesRequest::CreateAppMessagesRequest(std::string body) : messageBody(std::move(body)) {}

std::string Backend::CreateAppMessagesRequest::GetUrl() {
  UrlBuilder builder = At("insertMessage");
  builder.addParams("app", app).addParams("player_id", pid).addParams("message_body", messageBody);
  return Signed(builder);
}

Backend::LikeReplayRequest::LikeReplayRequest() : appName(Constants().appName) {}

std::string Backend::LikeReplayRequest::GetUrl() {
  UrlBuilder builder = At(Constants().likeReplayPath);
  builder.addParams("app", appName)
      .addParams("playerId", playerId)
      .addParams("eventId", eventId)
      .addParams("nonce", nonce);
  return Signed(builder);
}

std::string Backend::LikeUserChallengeRequest::GetUrl() {
  UrlBuilder builder = At(Constants().likeUserChallengesPath);
  builder.addParams("challengeId", challengeId).addParams("nonce", nonce);
  return Signed(builder);
}

std::string Backend::RateUserChallengeRequest::GetUrl() {
  UrlBuilder builder = At(Constants().rateUserChallengesPath);
  builder.addParams("challengeId", challengeId).addParams("rating", rating).addParams("nonce", nonce);
  return Signed(builder);
}

std::string Backend::UserChallengeIncrementDownloadRequest::GetUrl() {
  UrlBuilder builder = At(Constants().userChallengeIncrementDownloadCountPath);
  builder.addParams("challengeId", challengeId).addParams("nonce", nonce);
  return Signed(builder);
}

std::string Backend::ReportChallenge::GetUrl() {
  UrlBuilder builder = At(Constants().createChallengeReportPath);
  builder.addParams("challengeId", challengeId).addParams("reporterId", playerId).addParams("message", message);
  return Signed(builder);
}

std::unique_ptr<WebRequest> Backend::ReportChallenge::CreateQuery() {
  return WebRequest::PostForm(GetUrl(), {{"post", "post"}});
}

Backend::ExchangeCurrencyRequest::ExchangeCurrencyRequest(double value, std::optional<std::string> currencyCode)
    : amount(value) {
  if (currencyCode) currency = Trimmed(*currencyCode);
  cache = CacheStategy::DontCache;
}

std::string Backend::ExchangeCurrencyRequest::GetUrl() {
  UrlBuilder builder = At(Constants().exchangeCurrencyPath);
  builder.addParams("currency", currency).addParams("amount", amount);
  return builder.ToString();
}
