#pragma once

// The identity, nonce, server time and cloud-save requests of the back end.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/Seam.h"
#include "save/records/CloudSyncRecords.h"
#include "services/backend/ProtoRequest.h"
#include "services/models/Pid.h"

// The player id request ("users/getId", signed): installId, app, then fbId, fbIdForApp and gId
// when not empty. An answer without a player id fails the request.
class ZbServerRequestsBackend::IdRequest : public ZbServerRequestsBackend::ProtoRequest<Pid> {
 public:
  // The seam of the player's social-network id for the app, when the saved player has one: for
  // the module that owns the saved player to fill; without it, fbIdForApp is none (and left out
  // of the address).
  struct SocialIdSource : SeamCall<std::optional<std::string>()> {
    using SeamCall::SeamCall;
  };

  IdRequest();

  std::string fbId;
  std::string gId;
  std::string installId;
  std::string app;
  std::optional<std::string> fbIdForApp;

  // The answer's player id, or none.
  std::optional<std::string> GetPid() const;

  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
  void ParseResponse(std::span<const uint8_t> bytes) override;
};

// A one-use nonce ("client/nonce", unsigned); the answer text is the nonce. An empty answer fails.
class ZbServerRequestsBackend::NonceRequest : public ZbServerRequestsBackend::ServerRequest {
 public:
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
  void ParseResponse(std::span<const uint8_t> bytes) override;
  // The nonce; empty before a successful answer.
  std::string nonce() const;
};

// The back end's clock ("client/time", unsigned): milliseconds since 1970 as text.
class ZbServerRequestsBackend::ServerTimeRequest : public ZbServerRequestsBackend::ServerRequest {
 public:
  // UTC ticks of 100 ns since 0001-01-01; valid once an answer parsed as a whole number.
  int64_t currentTime = 0;
  bool isTimeValid = false;

  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
  void ParseResponse(std::span<const uint8_t> bytes) override;
};

// Base of the cloud-save requests: the answer is a CloudSyncData (an empty answer is an empty
// record). The flow sets pid and nonce.
class ZbServerRequestsBackend::CloudSyncRequest : public ZbServerRequestsBackend::ProtoRequestPid<CloudSyncData> {
 public:
  std::string app;
  std::string pid;
  std::string nonce;
  int32_t snapshotId = -1;
  std::string snapshotGUID;

  void SetPid(const std::string& value) override { pid = value; }
  void SetVersionInfo(int32_t id, std::string guid) {
    snapshotId = id;
    snapshotGUID = std::move(guid);
  }
  // The payload sent, decoded again; none for a download.
  virtual std::optional<CloudSyncData> GetRequestData() const { return std::nullopt; }

 protected:
  CloudSyncRequest();
};

// The download ("cs/get", signed GET): app, pid, nonce, and addSnapshotInfo=true with snapshot
// cloud sync.
class ZbServerRequestsBackend::GetCloudSyncDataRequest : public ZbServerRequestsBackend::CloudSyncRequest {
 public:
  GetCloudSyncDataRequest() = default;
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// The upload ("cs/update", signed POST of the payload's Base64 text as text/plain): app, pid,
// nonce, then snapshotId and snapshotGUID when the snapshot id is 0 or more. The body is signed.
class ZbServerRequestsBackend::UpdateCloudSyncDataRequest : public ZbServerRequestsBackend::CloudSyncRequest {
 public:
  UpdateCloudSyncDataRequest() = default;

  std::string data;

  // The payload as the Base64 text of its record bytes.
  void AddData(const CloudSyncData& syncData);
  // The payload decoded again; an empty record when it cannot be decoded.
  std::optional<CloudSyncData> GetRequestData() const override;

  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override;
};
