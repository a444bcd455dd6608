/*
 * Turns the authored JSON into a checked table of boards, rank ranges and exchange rates, and
 * looks boards and ranks up in it. Load reads a file and hands its text to Parse, which fills a
 * local table and returns it once the whole text has passed, so a caller gets a complete table or
 * none. Refusals go through Fail, which leaves the reason in the caller's string.
 */
#include "services/backend-standin/StandInTable.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

bool Fail(std::string* reason, const std::string& why) {
  if (reason) *reason = why;
  return false;
}

// A missing name, minRank or maxRank throws out of here and is caught in Parse; absent prizes
// default to nothing.
bool ReadTier(const nlohmann::json& j, StandInTable::Tier& tier, std::string* reason) {
  tier.name = j.at("name").get<std::string>();
  tier.minRank = j.at("minRank").get<int32_t>();
  tier.maxRank = j.at("maxRank").get<int32_t>();
  tier.coins = j.value("coins", 0);
  tier.cash = j.value("cash", 0);
  tier.rewards = j.value("rewards", std::string());
  if (tier.name.empty()) return Fail(reason, "a rank range has no name");
  if (tier.minRank < 1 || tier.maxRank < tier.minRank) return Fail(reason, "rank range '" + tier.name + "' is empty");
  if (tier.coins < 0 || tier.cash < 0) return Fail(reason, "rank range '" + tier.name + "' has a negative prize");
  return true;
}

}  // namespace

std::optional<StandInTable> StandInTable::Parse(const std::string& json, std::string* reason) {
  StandInTable table;
  try {
    const auto j = nlohmann::json::parse(json);
    std::set<std::string> names;
    for (const auto& b : j.at("boards")) {
      Board board;
      board.name = b.at("name").get<std::string>();
      board.perCountry = b.value("perCountry", false);
      if (board.name.empty() || !names.insert(board.name).second) {
        Fail(reason, "board names must be distinct and not empty");
        return std::nullopt;
      }
      for (const auto& t : b.at("rankRanges")) {
        Tier tier;
        if (!ReadTier(t, tier, reason)) return std::nullopt;
        // Both ends of a range are inclusive, so after 1 to 3 a range starting at 3 is refused and
        // one starting at 4 passes. Gaps are allowed.
        if (!board.tiers.empty() && tier.minRank <= board.tiers.back().maxRank) {
          Fail(reason, "rank ranges of board '" + board.name + "' overlap or are out of order");
          return std::nullopt;
        }
        board.tiers.push_back(tier);
      }
      table.boards.push_back(board);
    }
    if (j.contains("exchangeRates")) {
      for (const auto& [currency, rate] : j.at("exchangeRates").items()) {
        const double value = rate.get<double>();
        if (currency.empty() || !std::isfinite(value) || value <= 0) {
          Fail(reason, "exchange rate of '" + currency + "' is not above 0");
          return std::nullopt;
        }
        table.usdPerUnit[currency] = value;
      }
    }
  } catch (const nlohmann::json::exception& e) {
    Fail(reason, std::string("unreadable table: ") + e.what());
    return std::nullopt;
  }
  return table;
}

std::optional<StandInTable> StandInTable::Load(const std::string& path, std::string* reason) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail(reason, "cannot read '" + path + "'");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  // Parse gets a local string so that the path can be put before its reason, even when the caller
  // passed null.
  auto table = Parse(text.str(), &why);
  if (!table) Fail(reason, "'" + path + "': " + why);
  return table;
}

std::optional<std::string> StandInTable::DefaultPath() {
  const char* dir = std::getenv("TT_ASSETS_DIR");
  if (!dir || !*dir) return std::nullopt;
  const auto path = std::filesystem::path(dir) / "ZbServerAssets" / "BackendStandIn.json";
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path.string();
}

// The pointer refers into boards, so it holds only while this table lives and that vector is
// unchanged.
const StandInTable::Board* StandInTable::FindBoard(const std::string& name) const {
  for (const auto& board : boards) {
    if (board.name == name) return &board;
  }
  return nullptr;
}

// With ranges 1 to 3 and 10 to 20, rank 5 lies in the gap and gets null.
const StandInTable::Tier* StandInTable::TierOf(const Board& board, int64_t rank) {
  for (const auto& tier : board.tiers) {
    if (rank >= tier.minRank && rank <= tier.maxRank) return &tier;
  }
  return nullptr;
}
