#pragma once

// The competition, leaderboard, prize and position requests of the back end. All are signed GETs
// except the position list, a signed POST of its data.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "services/backend/CatalogueRequest.h"
#include "services/models/CompetitionReplies.h"
#include "services/models/LeadRecords.h"
#include "services/models/MessageRecords.h"
#include "services/models/PositionRecords.h"

// The leaderboards of the running competition ("comp/lead"): app, pid, sR, country, res,
// distAroundPlayer, topEntries, leadTotalEntries, lv, then comp and e when 0 or more.
class ZbServerRequestsBackend::LeaderboardsRequest : public ZbServerRequestsBackend::PlayerRecordRequest<Lead> {
 public:
  LeaderboardsRequest(int32_t sR, std::string country);

  int32_t sR = 0;
  int32_t comp = -1;
  int32_t e = 10;
  std::string country;
  std::string distAroundPlayer = "true";
  int32_t topEntries = 5;
  std::string leadTotalEntries = "true";
  int32_t version = 0;

  std::string GetUrl() override;
};

// The segmented leaderboards ("comp/segmentedLead"): as the leaderboards, with maxEntriesPerLead
// after topEntries.
class ZbServerRequestsBackend::SegmentedLeaderboardsRequest
    : public ZbServerRequestsBackend::PlayerRecordRequest<CombinationLeads> {
 public:
  SegmentedLeaderboardsRequest(int32_t sR, std::string country);

  int32_t sR = 0;
  int32_t comp = -1;
  int32_t e = 10;
  std::string country;
  std::string distAroundPlayer = "true";
  int32_t topEntries = 5;
  std::string leadTotalEntries = "true";
  int32_t version = 0;

  std::string GetUrl() override;
};

// The player's score after a match ("comp/update"): app, pid, sR, c, nonce, rank2, lv, then n and
// image when not empty, s when 0 or more, room when given and not empty.
class ZbServerRequestsBackend::UpdateRequest : public ZbServerRequestsBackend::PlayerRecordRequest<StatusMessage>,
                                               public ZbServerRequestsBackend::NonceSetRequest {
 public:
  UpdateRequest(int32_t sR, std::string n, std::string c);

  int32_t sR = 0;
  std::string n;
  std::string c;
  int32_t s = 0;
  std::string imageUrl;
  int32_t version = 0;
  std::optional<std::string> nonce;
  std::optional<std::string> room;
  int32_t rank2 = 0;

  void SetNonce(const std::string& value) override { nonce = value; }
  void SetScore(int32_t value) { s = value; }
  void SetImageUrl(std::string url) { imageUrl = std::move(url); }
  std::string GetUrl() override;
};

// The prizes of the ended competitions ("comp/getPrizes", leadType "nonsegmented").
class ZbServerRequestsBackend::GetPrizesRequest : public ZbServerRequestsBackend::PlayerRecordRequest<Lead> {
 public:
  GetPrizesRequest(int32_t sR, std::string country);

  std::string leadType = "nonsegmented";
  int32_t sR = 0;
  std::string country;
  std::string distAroundPlayer = "true";
  int32_t topEntries = 5;
  std::string leadTotalEntries = "true";

  std::string GetUrl() override;
};

// The segmented prizes: the same path, maxEntriesPerLead before leadType "segmented".
class ZbServerRequestsBackend::GetPrizesRequestCombinationLead
    : public ZbServerRequestsBackend::PlayerRecordRequest<CombinationLeads> {
 public:
  GetPrizesRequestCombinationLead(int32_t sR, std::string country);

  std::string leadType = "segmented";
  int32_t sR = 0;
  std::string country;
  std::string distAroundPlayer = "true";
  int32_t topEntries = 5;
  std::string leadTotalEntries = "true";

  std::string GetUrl() override;
};

// Marks the player's prizes as received ("comp/ackPrizes"): app, pid.
class ZbServerRequestsBackend::AckPrizesRequest : public ZbServerRequestsBackend::PlayerRecordRequest<StatusMessage> {
 public:
  std::string GetUrl() override;
};

// The running competition ("comp/active"): app. The answer's seconds to the end become endTime;
// in the memory cache the answer stays, with that end time, until the competition ends.
class ZbServerRequestsBackend::ActiveCompetitionRequest
    : public ZbServerRequestsBackend::GetRequest<ZbServerRequestsBackend::ProtoRequest<CompetitionMessage>> {
 public:
  ActiveCompetitionRequest();

  std::string app;
  // Local wall-clock ticks of the competition's end; none before a decoded answer.
  std::optional<int64_t> endTime;

  // endTime minus now (zero without an end time).
  TimeSpan timeSpanTillEndOfCompetition() const;

  std::string GetUrl() override;
  void ParseResponse(std::span<const uint8_t> bytes) override;
  // Keeps the answer and its end time (not the bytes) for the time left in the competition.
  void CacheResults(WebRequest& query) override;
  // A kept answer of the key gives this request its end time and answer.
  bool TryGetFromMemoryCache(const std::string& url) override;

 private:
  struct Kept {
    int64_t endTime = 0;
    CompetitionMessage response;
  };
};

// Where the given players stand ("comp/getPositions", signed POST of the data as text/plain):
// app, pid, res; the data is signed.
class ZbServerRequestsBackend::GetPlayerPositionsRequest
    : public ZbServerRequestsBackend::PlayerRecordRequest<PlayerPositions> {
 public:
  GetPlayerPositionsRequest();

  std::string data;

  // The players as the Base64 text of their record bytes.
  void AddData(const PlayerPositions& players);
  // The players sent, decoded again; an empty record when they cannot be decoded.
  PlayerPositions GetRequestData() const;

  std::string GetUrl() override;
  std::unique_ptr<WebRequest> CreateQuery() override;
};

// Named positions ("getposition"): app, pid, and the names joined with "," as "name".
class ZbServerRequestsBackend::AppDataPositionsRequest
    : public ZbServerRequestsBackend::GetRequest<ZbServerRequestsBackend::ProtoRequestPid<Positions>> {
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
};
