#pragma once

// The back end's position replies: where players stand in the current competition
// (PlayerPositions, also the body of the positions request) and the named positions of an app
// (Positions). They keep fields they do not know.

#include <cstdint>
#include <string>
#include <vector>

#include "save/records/ProtoRecord.h"
#include "services/models/LeadRecords.h"

struct PlayerPositions {
  // One player's standing.
  struct PlayerPosition {
    // The player's place in one board.
    struct LeadPosition {
      std::string leadName;
      Nested<Lead::Leaderboard::Prize> prize;
      int32_t leaderboardIndex = 0;
      int32_t totalInLead = 0;
      ProtoExtensionStore extensions;

      bool operator==(const LeadPosition&) const = default;
      static const RecordDescriptor<LeadPosition>& Descriptor();
    };

    std::string name;
    std::string playerId;
    std::string stars;
    std::string country;
    std::string imageUrl;
    std::string score;
    std::vector<LeadPosition> leadPositions;
    ProtoExtensionStore extensions;

    bool operator==(const PlayerPosition&) const = default;
    static const RecordDescriptor<PlayerPosition>& Descriptor();
  };

  std::vector<PlayerPosition> players;
  ProtoExtensionStore extensions;

  bool operator==(const PlayerPositions&) const = default;
  static const RecordDescriptor<PlayerPositions>& Descriptor();
};

// One named position of an app; nothing in the game reads it.
struct Position {
  struct PositionDataValue {
    std::string name;
    std::string value;
    ProtoExtensionStore extensions;

    bool operator==(const PositionDataValue&) const = default;
    static const RecordDescriptor<PositionDataValue>& Descriptor();
  };

  // The back end's own (lower-case) name for this type.
  struct positionData {
    std::string name;
    Nested<PositionDataValue> value;
    std::string type;
    std::string index;
    std::string group;
    std::string platform;
    ProtoExtensionStore extensions;

    bool operator==(const positionData&) const = default;
    static const RecordDescriptor<positionData>& Descriptor();
  };

  std::string position_id;
  std::vector<positionData> data;
  std::string app;
  std::string name;
  ProtoExtensionStore extensions;

  bool operator==(const Position&) const = default;
  static const RecordDescriptor<Position>& Descriptor();
};

struct Positions {
  int64_t serverTimeTimestamp = 0;
  std::vector<Position> position;
  std::string pid;
  ProtoExtensionStore extensions;

  bool operator==(const Positions&) const = default;
  static const RecordDescriptor<Positions>& Descriptor();
};
