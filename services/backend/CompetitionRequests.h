#pragma once

// The competition, leaderboard, prize and position requests of the back end. All are signed GETs
// except the position list, a signed POST of its data.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/backend/ProtoRequest.h"
#include "services/models/CompetitionReplies.h"
#include "services/models/LeadRecords.h"
#include "services/models/MessageRecords.h"
#include "services/models/PositionRecords.h"

// The leaderboards of the running competition ("comp/lead"): app, pid, sR, country, res,
// distAroundPlayer, topEntries, leadTotalEntries, lv, then comp and e when 0 or more.
class ZbServerRequestsBackend::LeaderboardsRequest : public ZbServerRequestsBackend::ProtoRequestPid<Lead> {
 public:
  LeaderboardsRequest(int32_t sR, std::string country);

  std::string app;
  std::string pid;
  int32_t sR = 0;
  int32_t comp = -1;
  int32_t e = 10;
  std::string country;
  std::string distAroundPlayer = "true";
  int32_t topEntries = 5;
  std::string leadTotalEntries = "true";
  int32_t version = 0;

  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// The segmented leaderboards ("comp/segmentedLead"): as the leaderboards, with maxEntriesPerLead
// after topEntries.
class ZbServerRequestsBackend::SegmentedLeaderboardsRequest
    : public ZbServerRequestsBackend::ProtoRequestPid<CombinationLeads> {
 public:
  SegmentedLeaderboardsRequest(int32_t sR, std::string country);

  std::string app;
  std::string pid;
  int32_t sR = 0;
  int32_t comp = -1;
  int32_t e = 10;
  std::string country;
  std::string distAroundPlayer = "true";
  int32_t topEntries = 5;
  std::string leadTotalEntries = "true";
  int32_t version = 0;

  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// The player's score after a match ("comp/update"): app, pid, sR, c, nonce, rank2, lv, then n and
// image when not empty, s when 0 or more, room when given and not empty.
class ZbServerRequestsBackend::UpdateRequest : public ZbServerRequestsBackend::ProtoRequestPid<StatusMessage>,
                                               public ZbServerRequestsBackend::NonceSetRequest {
 public:
  UpdateRequest(int32_t sR, std::string n, std::string c);

  std::string app;
  std::string pid;
  int32_t sR = 0;
  std::string n;
  std::string c;
  int32_t s = 0;
  std::string imageUrl;
  int32_t version = 0;
  std::optional<std::string> nonce;
  std::optional<std::string> room;
  int32_t rank2 = 0;

  void SetPid(const std::string& value) override { pid = value; }
  void SetNonce(const std::string& value) override { nonce = value; }
  void SetScore(int32_t value) { s = value; }
  void SetImageUrl(std::string url) { imageUrl = std::move(url); }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// The prizes of the ended competitions ("comp/getPrizes", leadType "nonsegmented").
class ZbServerRequestsBackend::GetPrizesRequest : public ZbServerRequestsBackend::ProtoRequestPid<Lead> {
 public:
  GetPrizesRequest(int32_t sR, std::string country);

  std::string leadType = "nonsegmented";
  std::string app;
  std::string pid;
  int32_t sR = 0;
  std::string country;
  std::string distAroundPlayer = "true";
  int32_t topEntries = 5;
  std::string leadTotalEntries = "true";

  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// The segmented prizes: the same path, maxEntriesPerLead before leadType "segmented".
class ZbServerRequestsBackend::GetPrizesRequestCombinationLead
    : public ZbServerRequestsBackend::ProtoRequestPid<CombinationLeads> {
 public:
  GetPrizesRequestCombinationLead(int32_t sR, std::string country);

  std::string leadType = "segmented";
  std::string app;
  std::string pid;
  int32_t sR = 0;
  std::string country;
  std::string distAroundPlayer = "true";
  int32_t topEntries = 5;
  std::string leadTotalEntries = "true";

  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// Marks the player's prizes as received ("comp/ackPrizes"): app, pid.
class ZbServerRequestsBackend::AckPrizesRequest : public ZbServerRequestsBackend::ProtoRequestPid<StatusMessage> {
 public:
  AckPrizesRequest();

  std::string app;
  std::string pid;

  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// The running competition ("comp/active"): app. Not yet kept in the memory cache until the
// competition's end, and no end time is worked out from the answer yet.
class ZbServerRequestsBackend::ActiveCompetitionRequest
    : public ZbServerRequestsBackend::ProtoRequest<CompetitionMessage> {
 public:
  ActiveCompetitionRequest();

  std::string app;

  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};

// Where the given players stand ("comp/getPositions", signed POST of the data as text/plain):
// app, pid, res; the data is signed.
class ZbServerRequestsBackend::GetPlayerPositionsRequest
    : public ZbServerRequestsBackend::ProtoRequestPid<PlayerPositions> {
 public:
  GetPlayerPositionsRequest();

  std::string app;
  std::string pid;
  std::string data;

  // The players as the Base64 text of their record bytes.
  void AddData(const PlayerPositions& players);
  // The players sent, decoded again; an empty record when they cannot be decoded.
  PlayerPositions GetRequestData() const;

  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override;
};

// Named positions ("getposition"): app, pid, and the names joined with "," as "name".
class ZbServerRequestsBackend::AppDataPositionsRequest : public ZbServerRequestsBackend::ProtoRequestPid<Positions> {
 public:
  AppDataPositionsRequest();

  std::vector<std::string> positionNames;
  std::string appName;
  std::string pid;

  void AddName(std::string name) { positionNames.push_back(std::move(name)); }
  void AddNames(const std::vector<std::string>& names) {
    positionNames.insert(positionNames.end(), names.begin(), names.end());
  }

  void SetPid(const std::string& value) override { pid = value; }
  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(GetUrl()); }
};
