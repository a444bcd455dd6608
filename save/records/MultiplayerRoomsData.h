#pragma once

// Progress over the online rooms, with their sponsorships.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/records/ProtoRecord.h"

// Progress over the online rooms, and totals over all of them.
struct MultiplayerRoomsData {
  // Progress in one room.
  struct MultiplayerRoomData {
    // A room's sponsorships.
    struct RoomSponsorship {
      // One sponsorship with its tasks.
      struct Sponsorship {
        // An amount of one currency.
        struct Reward {
          enum class Type : int32_t { coins = 0, zbdollars = 1 };

          Type type = Type::coins;
          int32_t cost = 0;

          bool operator==(const Reward&) const = default;
          static const RecordDescriptor<Reward>& Descriptor();
        };

        // One task of a sponsorship.
        struct Task {
          enum class Type : int32_t { Win = 0, Finish = 1, Trickshot = 2, Base = 3 };

          Type type = Type::Win;
          int32_t count = 0;
          int32_t countAchieved = 0;
          Nested<Reward> reward;
          bool isRewardClaimed = false;
          std::optional<std::string> taskId;
          bool isTaskCompleted = false;

          bool operator==(const Task&) const = default;
          static const RecordDescriptor<Task>& Descriptor();
        };

        Nested<Reward> reward;
        std::vector<Task> tasks;
        std::optional<std::string> cueName;
        bool isClaimed = false;
        int64_t currentUpdateIteration = 0;

        bool operator==(const Sponsorship&) const = default;
        static const RecordDescriptor<Sponsorship>& Descriptor();
      };

      std::vector<Sponsorship> sponsorships;
      int64_t timeOfLastUpdate = 0;
      int64_t currentUpdateIteration = 0;

      bool operator==(const RoomSponsorship&) const = default;
      static const RecordDescriptor<RoomSponsorship>& Descriptor();
    };

    int32_t roomType = 0;
    std::optional<std::string> roomName;
    int32_t timesPlayed = 0;
    bool seenUnlocked = false;
    int64_t totalCashWon = 0;
    int32_t wonGames = 0;
    int32_t wonGamesInRow = 0;
    Nested<RoomSponsorship> roomSponsorship;
    int32_t trophiesWon = 0;
    int32_t maxTrophiesWon = 0;
    int32_t maxWonGameInRow = 0;

    bool operator==(const MultiplayerRoomData&) const = default;
    static const RecordDescriptor<MultiplayerRoomData>& Descriptor();
  };

  std::vector<MultiplayerRoomData> rooms;
  std::optional<std::string> lastRoomPlayedName;
  int32_t wonGamesInRow = 0;
  int32_t maxWonGameInRow = 0;
  int64_t totalCoinsWon = 0;

  bool operator==(const MultiplayerRoomsData&) const = default;
  static const RecordDescriptor<MultiplayerRoomsData>& Descriptor();
};

const EnumDescriptor& ProtoEnumDescriptor(
    MultiplayerRoomsData::MultiplayerRoomData::RoomSponsorship::Sponsorship::Reward::Type);
const EnumDescriptor& ProtoEnumDescriptor(
    MultiplayerRoomsData::MultiplayerRoomData::RoomSponsorship::Sponsorship::Task::Type);
