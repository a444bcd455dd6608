#pragma once

#include <any>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/ZbFormat.h"
#include "engine/Routine.h"
#include "services/backend/WebRequest.h"
#include "services/backend/ZbServerRequestsBackend.h"

// One exchange with the back end. Its routine (RequestCoroutine, one step per frame) looks into
// the cache, sends the web request, times it out, parses the answer and stores it in the memory or
// the file cache. Subclasses say where it goes (GetUrl), how it is sent (CreateQuery) and how the
// answer is read (ParseResponse). The base reads the answer as UTF-8 text. Main thread only.
//
// A failed request always carries a message: the server's answer text, else what the transfer
// reports, else the time-out. An answer that a kind cannot use (RejectAnswer) fails the request
// too and is not cached. Cache keys never hold the values of "timestamp", "sig" or "accessToken".
class ZbServerRequestsBackend::ServerRequest {
 public:
  enum class RequestStatus { Success = 0, Error = 1, NotSent = 2 };
  using OnComplete = ZbServerRequestsBackend::OnComplete;
  using TimeSpan = ZbFormat::TimeSpan;

  static constexpr const char* kNotConnectedMessage = "Not Connected to internet! Please connect and try again";

  ServerRequest() = default;
  virtual ~ServerRequest() = default;
  ServerRequest(const ServerRequest&) = delete;
  ServerRequest& operator=(const ServerRequest&) = delete;

  OnComplete onComplete;
  int groupId = 0;
  float timeoutSec = 15.0f;
  CacheGetStrategy cacheGetStrategy = CacheGetStrategy::GetFromCache;
  CacheStategy cache = CacheStategy::DontCache;
  TimeSpan cacheTimeToLive = std::chrono::hours(6);
  RequestStatus status = RequestStatus::NotSent;
  std::any responseObj;

  const std::string& errorMessage() const { return errorMessage_; }
  // The HTTP status of the last answer; 0 when none came.
  long responseCode() const { return responseCode_; }
  void setErrorMessage(std::string message) { errorMessage_ = std::move(message); }

  virtual const std::any& GetResponse() const { return responseObj; }
  // The answer when it is a T; null otherwise.
  template <class T>
  const T* GetResponse() const {
    return std::any_cast<T>(&GetResponse());
  }

  virtual std::string GetUrl() { return std::string(); }
  // The web request to send; none in the base (the request then fails).
  virtual std::unique_ptr<WebRequest> CreateQuery() { return nullptr; }
  virtual void ParseQueryResponse(WebRequest& query);
  virtual void ParseResponse(std::span<const uint8_t> bytes);
  // The address with the values of "timestamp", "sig" and "accessToken" taken out (names stay).
  virtual std::string GetCacheKey(const std::string& url) const;
  virtual bool TryGetFromMemoryCache(const std::string& url);
  virtual bool TryGetFromFileCache(const std::string& url);
  virtual void CacheResults(WebRequest& query);
  virtual void CacheToFile(WebRequest& query);
  virtual bool TryGetFromCache();
  virtual engine::Routine RequestCoroutine();

  void CallOnComplete() {
    if (onComplete) onComplete(*this);
  }

  // Whether the request has finished: its routine has ended (with any status), or a flow has
  // completed it without sending it. Cleared when its routine starts again.
  bool hasEnded() const { return ended_; }
  void MarkEnded() { ended_ = true; }

  // The cache key rule, for any address.
  static std::string CacheKeyOf(const std::string& url);

 protected:
  // Called while parsing: the answer cannot be used; the request ends as an error with the message.
  void RejectAnswer(std::string message) { rejected_ = std::move(message); }
  bool ParseCached(std::span<const uint8_t> bytes);

 private:
  // A warning with the address (without its query), the answer's status and the message; no
  // query: the request was not sent.
  void LogFailure(const WebRequest* query, const std::string& url) const;

  std::string errorMessage_;
  std::optional<std::string> rejected_;
  bool ended_ = false;
  long responseCode_ = 0;
};

// Requests that take the player id from the flows.
class ZbServerRequestsBackend::PidSetRequest {
 public:
  virtual ~PidSetRequest() = default;
  virtual void SetPid(const std::string& pid) = 0;
};

// Requests that take a one-use nonce from the flows.
class ZbServerRequestsBackend::NonceSetRequest {
 public:
  virtual ~NonceSetRequest() = default;
  virtual void SetNonce(const std::string& nonce) = 0;
};
