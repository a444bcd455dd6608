#pragma once

// The social login, friends, messages, user challenge and currency exchange requests of the back
// end. All are signed GETs except the challenge report (a signed form POST) and the exchange
// (unsigned).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Seam.h"
#include "services/backend/CatalogueRequest.h"
#include "services/models/CompetitionReplies.h"
#include "services/models/FriendsRecords.h"
#include "services/models/MessageRecords.h"

// The social login ("login/fb"): app, installId, accessToken. The token is empty unless the
// configuration allows the social network; it comes from the seam AccessTokenSource when filled,
// else from ZbFacebook::instance()->GetAccessToken(). Never cached; the token stays out of logs and cache keys.
class ZbServerRequestsBackend::FacebookLoginRequest
    : public ZbServerRequestsBackend::GetRequest<ZbServerRequestsBackend::ProtoRequest<FBLogin>> {
 public:
  struct AccessTokenSource : SeamCall<std::string()> {
    using SeamCall::SeamCall;
  };

  FacebookLoginRequest();

  std::string app;
  std::string accessToken;
  std::string installId;

  std::string GetUrl() override;
};

// Friends who can be invited ("facebook/getInvitableFriends"): app, pid, pages.
class ZbServerRequestsBackend::FacebookInviteFriends
    : public ZbServerRequestsBackend::PlayerRecordRequest<InvitableFriends> {
 public:
  FacebookInviteFriends();
  int32_t pagesToFetch = 2;
  std::string GetUrl() override;
};

// Friends who play ("facebook/getPlayingFriends"): app, pid.
class ZbServerRequestsBackend::FacebookPlayingFriends
    : public ZbServerRequestsBackend::PlayerRecordRequest<InvitableFriends> {
 public:
  FacebookPlayingFriends();
  std::string GetUrl() override;
};

// The player's social profile ("facebook/getPlayerProfile"): app, pid.
class ZbServerRequestsBackend::PlayerProfileRequest
    : public ZbServerRequestsBackend::PlayerRecordRequest<FBPlayerProfile> {
 public:
  PlayerProfileRequest();
  std::string GetUrl() override;
};

// Friends' saved profiles ("cs/getProfiles"): app, pid, then one "filename" per file after "ap".
class ZbServerRequestsBackend::ZbServerGetFriendProfiles
    : public ZbServerRequestsBackend::PlayerRecordRequest<FriendsProfiles> {
 public:
  explicit ZbServerGetFriendProfiles(std::vector<std::string> fileKeys);
  std::vector<std::string> files;
  std::string GetUrl() override;
};

// The player's server messages ("messages/getMessages"): app, pid.
class ZbServerRequestsBackend::ZbServerPlayerMessages
    : public ZbServerRequestsBackend::PlayerRecordRequest<ServerMessages> {
 public:
  ZbServerPlayerMessages();
  std::string GetUrl() override;
};

// Marks server messages as read ("messages/markAsRead"): app, pid, requestIds.
class ZbServerRequestsBackend::ZbServerMarkMessagesAsRead
    : public ZbServerRequestsBackend::PlayerRecordRequest<StatusMessage> {
 public:
  explicit ZbServerMarkMessagesAsRead(std::string ids);
  std::string requestIds;
  std::string GetUrl() override;
};

// The app's messages ("getMessage"): app, playerID.
class ZbServerRequestsBackend::AppMessagesRequest : public ZbServerRequestsBackend::PlayerRecordRequest<MessageList> {
 public:
  AppMessagesRequest();
  std::string GetUrl() override;
};

// Event messages ("messageforevent"): app, playerId.
class ZbServerRequestsBackend::EventMessagesRequest : public ZbServerRequestsBackend::PlayerRecordRequest<MessageList> {
 public:
  EventMessagesRequest();
  explicit EventMessagesRequest(std::string playerId);
  std::string GetUrl() override;
};

// Marks an app message as read ("updateMessage"): message_id, pid. Never cached.
class ZbServerRequestsBackend::UpdateAppMessageRead
    : public ZbServerRequestsBackend::GetRequest<ZbServerRequestsBackend::ProtoRequestPid<StatusMessage>> {
 public:
  explicit UpdateAppMessageRead(std::string id);
  std::string messageId;
  std::string pid;
  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
};

// Creates an app message (fixed path "insertMessage"): app, player_id, message_body.
class ZbServerRequestsBackend::CreateAppMessagesRequest
    : public ZbServerRequestsBackend::PlayerRecordRequest<StatusMessage> {
 public:
  explicit CreateAppMessagesRequest(std::string body);
  std::string messageBody;
  std::string GetUrl() override;
};

// Likes a replay ("likereplay"): app, playerId, eventId, nonce. The flows' pid is not used: the
// caller sets playerId.
class ZbServerRequestsBackend::LikeReplayRequest
    : public ZbServerRequestsBackend::GetRequest<ZbServerRequestsBackend::ProtoRequestPid<StatusMessage>>,
      public ZbServerRequestsBackend::NonceSetRequest {
 public:
  LikeReplayRequest();
  std::string appName;
  std::string eventId;
  std::string playerId;
  std::string nonce;
  void SetNonce(const std::string& value) override { nonce = value; }
  std::string GetUrl() override;
};

// Likes a user challenge ("setlikelevel"): challengeId, nonce.
class ZbServerRequestsBackend::LikeUserChallengeRequest
    : public ZbServerRequestsBackend::GetRequest<ZbServerRequestsBackend::ProtoRequest<StatusMessage>>,
      public ZbServerRequestsBackend::NonceSetRequest {
 public:
  std::string challengeId;
  std::string nonce;
  void SetNonce(const std::string& value) override { nonce = value; }
  std::string GetUrl() override;
};

// Rates a user challenge ("setratinglevel"): challengeId, rating, nonce.
class ZbServerRequestsBackend::RateUserChallengeRequest
    : public ZbServerRequestsBackend::GetRequest<ZbServerRequestsBackend::ProtoRequest<StatusMessage>>,
      public ZbServerRequestsBackend::NonceSetRequest {
 public:
  std::string challengeId;
  int32_t rating = 0;
  std::string nonce;
  void SetNonce(const std::string& value) override { nonce = value; }
  std::string GetUrl() override;
};

// Counts a user challenge download ("incDownloadCount"): challengeId, nonce.
class ZbServerRequestsBackend::UserChallengeIncrementDownloadRequest
    : public ZbServerRequestsBackend::GetRequest<ZbServerRequestsBackend::ProtoRequest<StatusMessage>>,
      public ZbServerRequestsBackend::NonceSetRequest {
 public:
  std::string challengeId;
  std::string nonce;
  void SetNonce(const std::string& value) override { nonce = value; }
  std::string GetUrl() override;
};

// Reports a user challenge ("createchallengereport", signed form POST of "post" = "post"):
// challengeId, reporterId, message. The answer is text.
class ZbServerRequestsBackend::ReportChallenge : public ZbServerRequestsBackend::ServerRequest,
                                                 public ZbServerRequestsBackend::PidSetRequest {
 public:
  std::string challengeId;
  std::string message;
  std::string playerId;
  void SetPid(const std::string& value) override { playerId = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override;
};

// A currency exchange rate ("ia/exchange", unsigned): currency (trimmed; left out when none),
// amount. Never cached.
class ZbServerRequestsBackend::ExchangeCurrencyRequest
    : public ZbServerRequestsBackend::GetRequest<ZbServerRequestsBackend::ProtoRequest<CurrencyExchange>> {
 public:
  ExchangeCurrencyRequest(double value, std::optional<std::string> currencyCode);
  double amount = 0;
  std::optional<std::string> currency;
  std::string GetUrl() override;
};
