#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/Log.h"
#include "save/store/ProtoIO.h"
#include "services/backend/ServerRequest.h"
#include "services/backend/ZbServerConstants.h"

namespace backend_catalogue {
// The constants in force; an empty set when the asset cannot be loaded (requests then go nowhere).
const ZbServerConstants& Constants();
}  // namespace backend_catalogue

// A request whose answer is a record T in protocol-buffers bytes. An answer that does not decode
// logs "failed to load" and fails the request. Subclasses supply CreateQuery.
template <class T>
class ZbServerRequestsBackend::ProtoRequest : public ZbServerRequestsBackend::ServerRequest {
 public:
  const T* response() const { return GetResponse<T>(); }
  void setResponse(std::optional<T> value) {
    if (value) {
      responseObj = std::move(*value);
    } else {
      responseObj.reset();
    }
  }

  void ParseResponse(std::span<const uint8_t> bytes) override {
    std::optional<T> record;
    if (!ProtoIO::LoadFromByteStream(bytes, record)) {
      engine::Log::Info("failed to load");
      responseObj.reset();
      RejectAnswer("The answer could not be read");
      return;
    }
    responseObj = std::move(*record);
  }
};

// A record request that takes the player id from the flows.
template <class T>
class ZbServerRequestsBackend::ProtoRequestPid : public ZbServerRequestsBackend::ProtoRequest<T>,
                                                 public ZbServerRequestsBackend::PidSetRequest {
 public:
  void SetPid(const std::string&) override {}
};

// A GET of an address whose answer is the Base64 text of a record T.
template <class T>
class ZbServerRequestsBackend::ProtoBase64DataRequest : public ZbServerRequestsBackend::ServerRequest {
 public:
  explicit ProtoBase64DataRequest(std::string address) : url(std::move(address)) {}

  // The address of a stored replay: a full address ("http...") with its spaces as "+", else the
  // replay store's base followed by "event_replays/<app>/event_id_<event>/<replay>".
  static std::string ReplayUrl(const std::string& replayStoreBase, const std::string& appName,
                               const std::string& eventId, const std::string& replayId) {
    auto plus = [](std::string text) {
      for (char& c : text) {
        if (c == ' ') c = '+';
      }
      return text;
    };
    if (replayId.rfind("http", 0) == 0) return plus(replayId);
    return replayStoreBase + "event_replays/" + plus(appName) + "/event_id_" + eventId + "/" + replayId;
  }

  std::string url;

  const T* response() const { return this->template GetResponse<T>(); }
  std::string GetUrl() override { return url; }
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
  void ParseResponse(std::span<const uint8_t> bytes) override {
    std::optional<T> record;
    if (!ProtoIO::LoadFromBase64String(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                       record)) {
      engine::Log::Info("failed to load");
      responseObj.reset();
      RejectAnswer("The answer could not be read");
      return;
    }
    responseObj = std::move(*record);
  }
};

// The Base64 record of a stored replay. Nothing in the game creates one yet.
template <class T>
class ZbServerRequestsBackend::LeaderboardDataRequest : public ZbServerRequestsBackend::ProtoBase64DataRequest<T> {
 public:
  explicit LeaderboardDataRequest(std::string address) : ProtoBase64DataRequest<T>(std::move(address)) {}
  // The replay at the constants' replay store (replayStoreUrl) under the constants' app name.
  LeaderboardDataRequest(const std::string& eventId, const std::string& replayId)
      : LeaderboardDataRequest(backend_catalogue::Constants().replayStoreUrl, backend_catalogue::Constants().appName,
                               eventId, replayId) {}
  LeaderboardDataRequest(const std::string& replayStoreBase, const std::string& appName, const std::string& eventId,
                         const std::string& replayId)
      : ProtoBase64DataRequest<T>(ProtoBase64DataRequest<T>::ReplayUrl(replayStoreBase, appName, eventId, replayId)) {}
};
