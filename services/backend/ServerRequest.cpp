#include "services/backend/ServerRequest.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/Log.h"
#include "platform/ZbSupportMenu.h"
#include "services/backend/ZbRequestCache.h"
#include "services/backend/ZbRequestFileCache.h"

namespace {

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

// Server texts longer than this are cut in the error message.
constexpr size_t kMaxMessageLength = 500;

bool IsHiddenName(std::string_view name) { return name == "timestamp" || name == "sig" || name == "accessToken"; }

}  // namespace

void ZbServerRequestsBackend::ServerRequest::ParseQueryResponse(WebRequest& query) {
  const std::vector<uint8_t>* body = query.bytes();
  ParseResponse(body ? std::span<const uint8_t>(body->data(), body->size()) : std::span<const uint8_t>());
}

void ZbServerRequestsBackend::ServerRequest::ParseResponse(std::span<const uint8_t> bytes) {
  responseObj = std::string(bytes.begin(), bytes.end());
}

std::string ZbServerRequestsBackend::ServerRequest::CacheKeyOf(const std::string& url) {
  const size_t query = url.find('?');
  if (query == std::string::npos) return url;
  std::string key = url.substr(0, query + 1);
  size_t at = query + 1;
  while (at <= url.size()) {
    size_t end = url.find('&', at);
    if (end == std::string::npos) end = url.size();
    const std::string_view pair(url.data() + at, end - at);
    const size_t equals = pair.find('=');
    const std::string_view name = pair.substr(0, equals);
    key += IsHiddenName(name) ? name : pair;
    if (end < url.size()) key += '&';
    at = end + 1;
  }
  return key;
}

std::string ZbServerRequestsBackend::ServerRequest::GetCacheKey(const std::string& url) const {
  return CacheKeyOf(url);
}

bool ZbServerRequestsBackend::ServerRequest::ParseCached(std::span<const uint8_t> bytes) {
  rejected_.reset();
  ParseResponse(bytes);
  if (rejected_) {
    rejected_.reset();
    responseObj.reset();
    return false;
  }
  status = RequestStatus::Success;
  return true;
}

bool ZbServerRequestsBackend::ServerRequest::TryGetFromMemoryCache(const std::string& url) {
  auto bytes = ZbRequestCache::Instance().Get<Bytes>(GetCacheKey(url));
  if (!bytes || !*bytes) return false;
  return ParseCached(std::span<const uint8_t>((*bytes)->data(), (*bytes)->size()));
}

bool ZbServerRequestsBackend::ServerRequest::TryGetFromFileCache(const std::string& url) {
  auto bytes = ZbRequestFileCache::Instance().Get(GetCacheKey(url));
  if (!bytes) return false;
  return ParseCached(std::span<const uint8_t>(bytes->data(), bytes->size()));
}

void ZbServerRequestsBackend::ServerRequest::CacheResults(WebRequest& query) {
  if (const std::vector<uint8_t>* body = query.bytes()) {
    ZbRequestCache::Instance().Put(GetCacheKey(query.url()), Bytes(std::make_shared<std::vector<uint8_t>>(*body)),
                                   cacheTimeToLive);
  }
}

void ZbServerRequestsBackend::ServerRequest::CacheToFile(WebRequest& query) {
  if (const std::vector<uint8_t>* body = query.bytes()) {
    ZbRequestFileCache::Instance().Put(GetCacheKey(query.url()), *body, cacheTimeToLive);
  }
}

bool ZbServerRequestsBackend::ServerRequest::TryGetFromCache() {
  if (cache == CacheStategy::DontCache) return false;
  const std::string url = GetUrl();
  const bool hit = cache == CacheStategy::GetFromCache ? TryGetFromMemoryCache(url) : TryGetFromFileCache(url);
  if (hit) status = RequestStatus::Success;
  return hit;
}

engine::Routine ZbServerRequestsBackend::ServerRequest::RequestCoroutine() {
  // Marked at every end of the routine (not when it is destroyed unfinished: the request may be
  // gone by then).
  ended_ = false;
  if (!ZbSupportMenu::instance().isNetworkConnected()) {
    if (!TryGetFromCache()) {
      status = RequestStatus::Error;
      errorMessage_ = kNotConnectedMessage;
      LogFailure(nullptr, GetUrl());
    }
    ended_ = true;
    co_return;
  }
  if (cacheGetStrategy == CacheGetStrategy::GetFromCache && TryGetFromCache()) {
    ended_ = true;
    co_return;
  }

  std::unique_ptr<WebRequest> query = CreateQuery();
  bool timedOut = false;
  if (query) {
    // Real time, not frame time: a headless run steps its frames faster than they would pass.
    const auto started = std::chrono::steady_clock::now();
    while (!query->isDone()) {
      co_await engine::NextFrame{};
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
      if (elapsed.count() >= timeoutSec) {
        timedOut = true;
        query->Dispose();
        break;
      }
    }
  }

  responseCode_ = query && !timedOut ? query->responseCode() : 0;
  if (query && !timedOut && query->error().empty() && query->bytes()) {
    rejected_.reset();
    ParseQueryResponse(*query);
    if (!rejected_) {
      status = RequestStatus::Success;
      if (cache == CacheStategy::GetFromCache) {
        CacheResults(*query);
      } else if (cache == CacheStategy::CacheToFile) {
        CacheToFile(*query);
      }
      ended_ = true;
      co_return;
    }
  }

  std::string message;
  if (rejected_) {
    message = std::move(*rejected_);
    rejected_.reset();
    responseObj.reset();
  } else if (!query) {
    message = "The request has nothing to send";
  } else if (timedOut) {
    char text[64];
    std::snprintf(text, sizeof text, "The request timed out after %g s", static_cast<double>(timeoutSec));
    message = text;
  } else {
    message = query->text();
    if (message.size() > kMaxMessageLength) message.resize(kMaxMessageLength);
    if (message.empty()) message = query->error();
    if (message.empty()) message = "The answer was empty";
  }
  if (cacheGetStrategy == CacheGetStrategy::GetFromCacheOnlyIfRequestFails && TryGetFromCache()) {
    errorMessage_.clear();
    ended_ = true;
    co_return;
  }
  errorMessage_ = std::move(message);
  status = RequestStatus::Error;
  LogFailure(query.get(), query ? query->url() : GetUrl());
  ended_ = true;
}

void ZbServerRequestsBackend::ServerRequest::LogFailure(const WebRequest* query, const std::string& url) const {
  // The address without its query: the query carries the signature and tokens.
  std::string line = "Request to " + url.substr(0, url.find('?'));
  line += query ? " failed" : " not sent";
  if (query && query->responseCode() > 0) line += " with status " + std::to_string(query->responseCode());
  engine::Log::Warning(line + ": " + errorMessage_);
}
