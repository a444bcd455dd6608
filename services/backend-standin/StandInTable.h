#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The stand-in's authored competition data: its boards, the rank ranges of each board with the
// prize of each range, and the exchange rates of ia/exchange. Read from the asset
// "ZbServerAssets/BackendStandIn.json" (its notes are beside it).
struct StandInTable {
  // One rank range of a board and what finishing in it wins (coins and cash, never negative).
  struct Tier {
    std::string name;
    int32_t minRank = 1;
    int32_t maxRank = 1;
    int32_t coins = 0;
    int32_t cash = 0;
    std::string rewards;
  };
  struct Board {
    std::string name;
    // One board per country (the player's "c") instead of one for everyone.
    bool perCountry = false;
    // In rank order, not overlapping.
    std::vector<Tier> tiers;
  };

  std::vector<Board> boards;
  // US dollars for one unit of each currency (upper-case code).
  std::map<std::string, double> usdPerUnit;

  // The table of the JSON text; none with the reason when it is malformed or a value is out of
  // range (a negative prize, an empty or reversed range, overlapping ranges, a rate of 0).
  static std::optional<StandInTable> Parse(const std::string& json, std::string* reason);
  static std::optional<StandInTable> Load(const std::string& path, std::string* reason);
  // The asset below the folder TT_ASSETS_DIR names, when it is set and the file is there.
  static std::optional<std::string> DefaultPath();

  const Board* FindBoard(const std::string& name) const;
  // The tier the rank falls in, if any.
  static const Tier* TierOf(const Board& board, int64_t rank);
};
