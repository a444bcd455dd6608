#pragma once

// The back end's other competition replies: the boards of a timed event, the answer to a score
// update, the generic status reply and the currency exchange. They keep fields they do not know.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/records/ProtoRecord.h"
#include "services/models/LeadRecords.h"

// The boards of a timed event; no request of the game yields it.
struct EventLeads {
  int32_t competitionIndex = 0;
  int64_t endTimestamp = 0;
  int64_t startTimestamp = 0;
  std::vector<Lead::SegmentedLeaderboard> segmentedLeaderboards;
  std::vector<Lead::Leaderboard> nonSegmentedLeaderboards;
  std::string eventId;
  // Fields this record does not know, kept as read and written back after the others.
  ProtoExtensionStore extensions;

  bool operator==(const EventLeads&) const = default;
  static const RecordDescriptor<EventLeads>& Descriptor();
};

// The answer to a score update; nothing reads its fields.
struct UpdateLeadResponse {
  struct LeaderboardUpdate {
    // Its tags differ from those of a board's entry from tag 5 on.
    struct Ranking {
      std::string name;
      std::string playerId;
      std::string stars;
      std::string country;
      std::string score1;
      int32_t leaderboardIndex = 0;
      std::string imageUrl;
      std::string score2;
      std::string score;
      ProtoExtensionStore extensions;

      bool operator==(const Ranking&) const = default;
      static const RecordDescriptor<Ranking>& Descriptor();
    };

    // The fields of a board's prize, as a type of its own.
    struct Prize {
      int32_t prize_rank = 0;
      int32_t prize_cash = 0;
      int32_t prize_coins = 0;
      std::string name;
      int32_t min_rank = 0;
      int32_t max_rank = 0;
      std::string min_rank_value_type;
      std::string max_rank_value_type;
      int32_t prize_group_id = 0;
      std::string rewards;
      ProtoExtensionStore extensions;

      bool operator==(const Prize&) const = default;
      static const RecordDescriptor<Prize>& Descriptor();
    };

    std::string name;
    Nested<Ranking> player;
    Nested<Prize> winnings;
    ProtoExtensionStore extensions;

    bool operator==(const LeaderboardUpdate&) const = default;
    static const RecordDescriptor<LeaderboardUpdate>& Descriptor();
  };

  int32_t responseCode = 0;
  std::vector<LeaderboardUpdate> updatedLeaderboards;
  std::vector<LeaderboardUpdate> lastPlaces;
  bool shouldUploadReplay = false;
  ProtoExtensionStore extensions;

  bool operator==(const UpdateLeadResponse&) const = default;
  static const RecordDescriptor<UpdateLeadResponse>& Descriptor();
};

// The generic reply; success is written always, also when false.
struct StatusMessage {
  bool success = false;
  std::string message;
  ProtoExtensionStore extensions;

  bool operator==(const StatusMessage&) const = default;
  static const RecordDescriptor<StatusMessage>& Descriptor();
};

// The reply of a currency exchange: currency is written whenever set (also when empty), amount
// always.
struct CurrencyExchange {
  std::optional<std::string> currency;
  double amount = 0.0;
  ProtoExtensionStore extensions;

  bool operator==(const CurrencyExchange&) const = default;
  static const RecordDescriptor<CurrencyExchange>& Descriptor();
};
