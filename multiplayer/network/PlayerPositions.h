#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A player's leaderboard places as the intro message carries them. Stand-in: the back end's
// positions reply and its cache are not built yet; this holds only the fields the intro sends.
struct PlayerPositions {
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
    bool operator==(const Prize&) const = default;
  };
  struct PlayerPosition {
    struct LeadPosition {
      std::string leadName;
      int32_t leaderboardIndex = 0;
      int32_t totalInLead = 0;
      std::optional<Prize> prize;
      bool operator==(const LeadPosition&) const = default;
    };
    std::string name;
    std::string playerId;
    std::string stars;
    std::string country;
    std::string imageUrl;
    std::string score;
    std::vector<LeadPosition> leadPositions;
    bool operator==(const PlayerPosition&) const = default;
  };
};
