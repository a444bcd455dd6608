#pragma once

// The social login, friends, messages, user challenge and currency exchange requests of the back
// end. All are signed GETs except the challenge report (a signed form POST) and the exchange
// (unsigned).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/backend/ProtoRequest.h"
#include "services/models/CompetitionReplies.h"
#include "services/models/FriendsRecords.h"
#include "services/models/MessageRecords.h"

// The social login ("login/fb"): app, installId, accessToken. The token is empty unless the
// configuration allows the social network and its bridge has registered a token source.
class ZbServerRequestsBackend::FacebookLoginRequest : public ZbServerRequestsBackend::ProtoRequest<FBLogin> {
 public:
  using AccessTokenSource = std::function<std::string()>;
  static void SetAccessTokenSource(AccessTokenSource source) { accessTokenSource() = std::move(source); }

  FacebookLoginRequest();

  std::string app;
  std::string accessToken;
  std::string installId;

  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }

 private:
  static AccessTokenSource& accessTokenSource() {
    static AccessTokenSource source;
    return source;
  }
};

// Friends who can be invited ("facebook/getInvitableFriends"): app, pid, pages.
class ZbServerRequestsBackend::FacebookInviteFriends
    : public ZbServerRequestsBackend::ProtoRequestPid<InvitableFriends> {
 public:
  FacebookInviteFriends();
  std::string app;
  std::string pid;
  int32_t pagesToFetch = 2;
  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// Friends who play ("facebook/getPlayingFriends"): app, pid.
class ZbServerRequestsBackend::FacebookPlayingFriends
    : public ZbServerRequestsBackend::ProtoRequestPid<InvitableFriends> {
 public:
  FacebookPlayingFriends();
  std::string app;
  std::string pid;
  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// The player's social profile ("facebook/getPlayerProfile"): app, pid.
class ZbServerRequestsBackend::PlayerProfileRequest : public ZbServerRequestsBackend::ProtoRequestPid<FBPlayerProfile> {
 public:
  PlayerProfileRequest();
  std::string app;
  std::string pid;
  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// Friends' saved profiles ("cs/getProfiles"): app, pid, then one "filename" per file after "ap".
class ZbServerRequestsBackend::ZbServerGetFriendProfiles
    : public ZbServerRequestsBackend::ProtoRequestPid<FriendsProfiles> {
 public:
  explicit ZbServerGetFriendProfiles(std::vector<std::string> fileKeys);
  std::string app;
  std::string pid;
  std::vector<std::string> files;
  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// The player's server messages ("messages/getMessages"): app, pid.
class ZbServerRequestsBackend::ZbServerPlayerMessages
    : public ZbServerRequestsBackend::ProtoRequestPid<ServerMessages> {
 public:
  ZbServerPlayerMessages();
  std::string app;
  std::string pid;
  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// Marks server messages as read ("messages/markAsRead"): app, pid, requestIds.
class ZbServerRequestsBackend::ZbServerMarkMessagesAsRead
    : public ZbServerRequestsBackend::ProtoRequestPid<StatusMessage> {
 public:
  explicit ZbServerMarkMessagesAsRead(std::string ids);
  std::string app;
  std::string pid;
  std::string requestIds;
  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// The app's messages ("getMessage"): app, playerID.
class ZbServerRequestsBackend::AppMessagesRequest : public ZbServerRequestsBackend::ProtoRequestPid<MessageList> {
 public:
  AppMessagesRequest();
  std::string app;
  std::string pid;
  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// Event messages ("messageforevent"): app, playerId.
class ZbServerRequestsBackend::EventMessagesRequest : public ZbServerRequestsBackend::ProtoRequestPid<MessageList> {
 public:
  EventMessagesRequest();
  explicit EventMessagesRequest(std::string playerId);
  std::string app;
  std::string pid;
  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// Marks an app message as read ("updateMessage"): message_id, pid. Never cached.
class ZbServerRequestsBackend::UpdateAppMessageRead : public ZbServerRequestsBackend::ProtoRequestPid<StatusMessage> {
 public:
  explicit UpdateAppMessageRead(std::string id);
  std::string messageId;
  std::string pid;
  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// Creates an app message (fixed path "insertMessage"): app, player_id, message_body.
class ZbServerRequestsBackend::CreateAppMessagesRequest
    : public ZbServerRequestsBackend::ProtoRequestPid<StatusMessage> {
 public:
  explicit CreateAppMessagesRequest(std::string body);
  std::string app;
  std::string pid;
  std::string messageBody;
  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// Likes a replay ("likereplay"): app, playerId, eventId, nonce. The flows' pid is not used: the
// caller sets playerId.
class ZbServerRequestsBackend::LikeReplayRequest : public ZbServerRequestsBackend::ProtoRequestPid<StatusMessage>,
                                                   public ZbServerRequestsBackend::NonceSetRequest {
 public:
  LikeReplayRequest();
  std::string appName;
  std::string eventId;
  std::string playerId;
  std::string nonce;
  void SetNonce(const std::string& value) override { nonce = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// Likes a user challenge ("setlikelevel"): challengeId, nonce.
class ZbServerRequestsBackend::LikeUserChallengeRequest : public ZbServerRequestsBackend::ProtoRequest<StatusMessage>,
                                                          public ZbServerRequestsBackend::NonceSetRequest {
 public:
  std::string challengeId;
  std::string nonce;
  void SetNonce(const std::string& value) override { nonce = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// Rates a user challenge ("setratinglevel"): challengeId, rating, nonce.
class ZbServerRequestsBackend::RateUserChallengeRequest : public ZbServerRequestsBackend::ProtoRequest<StatusMessage>,
                                                          public ZbServerRequestsBackend::NonceSetRequest {
 public:
  std::string challengeId;
  int32_t rating = 0;
  std::string nonce;
  void SetNonce(const std::string& value) override { nonce = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// Counts a user challenge download ("incDownloadCount"): challengeId, nonce.
class ZbServerRequestsBackend::UserChallengeIncrementDownloadRequest
    : public ZbServerRequestsBackend::ProtoRequest<StatusMessage>,
      public ZbServerRequestsBackend::NonceSetRequest {
 public:
  std::string challengeId;
  std::string nonce;
  void SetNonce(const std::string& value) override { nonce = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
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
    : public ZbServerRequestsBackend::ProtoRequest<CurrencyExchange> {
 public:
  ExchangeCurrencyRequest(double value, std::optional<std::string> currencyCode);
  double amount = 0;
  std::optional<std::string> currency;
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};
