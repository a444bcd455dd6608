/*
 * Wraps a back-end reply in one list of board views, so that screens can treat plain and segmented
 * boards alike. The constructors store the shared reply first and then create views that point
 * into it, so the views are valid only as long as the adapter holds that reply. Prizes are turned
 * into currency amounts by adding a parsed reward list to the prize's own fields; plain boards do
 * this on first request and keep the result. The Create functions at the end build a made-up
 * competition from the bottom up: rankings, then ranges, then the board.
 */
#include "social/leaderboards/LeaderboardsAdapter.h"

#include <charconv>
#include <limits>
#include <random>

#include "save/store/ZbUID.h"

namespace {

// The sum is made in 64 bits, where two int32 values cannot overflow, and then clamped: 2147483647
// + 10 stays 2147483647.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + int64_t{b};
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Each piece between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // The pieces are views into text and hold only while the caller's string lives. An empty text
  // gives one empty piece, and "coins=" split at "=" gives "coins" and "".
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

LeaderboardsAdapter::ClientPrize::ClientPrize(const Lead::Leaderboard::Prize* prize) : prize(prize) {
  if (!prize) return;
  // With prize_coins 100 and "coins=20" in the list, coins becomes 120.
  coins = SaturatingAdd(prize->prize_coins, GetInt("coins", prize->rewards));
  cash = SaturatingAdd(prize->prize_cash, GetInt("zbdollars", prize->rewards));
  tokens = GetInt("tokens", prize->rewards);
}

int32_t LeaderboardsAdapter::ClientPrize::GetInt(const std::string& varName, const std::string& from) {
  for (const std::string_view piece : Split(from, ',')) {
    const std::vector<std::string_view> parts = Split(piece, '=');
    // A piece needs exactly one "=", so "coins=5=6" has three parts and is passed over. Once a key
    // matches, that piece decides: "coins=x,coins=8" gives 0, not 8.
    if (parts.size() != 2 || parts[0] != varName) continue;
    std::string_view value = parts[1];
    while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
    // from_chars does not accept a leading plus, so one is removed here.
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    // Digits only from here: a second sign, a minus, letters or nothing give 0.
    if (value.empty() || value.front() < '0' || value.front() > '9') return 0;
    int32_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The end check rejects trailing characters as in "5x", and the error check rejects values too
    // large for int32, such as 2147483648.
    if (error != std::errc() || end != value.data() + value.size()) return 0;
    return number;
  }
  return 0;
}

const std::vector<LeaderboardsAdapter::ClientPrize>& LeaderboardsAdapter::SingleNonSegmentedLeaderboard::prizes() {
  if (leaderboard->prizes.empty()) return emptyPrizes;
  // Only the counts are compared, which is enough because the board is reached through a const
  // pointer. A rebuild would invalidate references to elements handed out earlier.
  if (clientPrizes.size() == leaderboard->prizes.size()) return clientPrizes;
  clientPrizes.clear();
  // The loop must go by reference, since each ClientPrize stores the prize's address and a copy
  // would be gone after its turn.
  for (const auto& prize : leaderboard->prizes) clientPrizes.emplace_back(&prize);
  return clientPrizes;
}

bool LeaderboardsAdapter::SingleSegmentedLeaderboard::isEmpty() const {
  for (const auto& range : leaderboard->rankRange) {
    if (!range.players.empty()) return false;
  }
  return true;
}

LeaderboardsAdapter::LeaderboardsAdapter(std::shared_ptr<const CombinationLeads> lead) : combination_(std::move(lead)) {
  // A null reply is replaced by an empty one, so the loops and reads below need no null checks and
  // the adapter simply has no boards.
  if (!combination_) combination_ = std::make_shared<const CombinationLeads>();
  // The order of these two loops fixes the tab ids: with two segmented boards, the first plain
  // board is tab 2.
  for (const auto& board : combination_->segmentedLeaderboards)
    leaderboards.push_back(std::make_unique<SingleSegmentedLeaderboard>(board));
  for (const auto& board : combination_->nonSegmentedLeaderboards)
    leaderboards.push_back(std::make_unique<SingleNonSegmentedLeaderboard>(board));
  competitionIndex = combination_->competitionIndex;
  compEndTimestamp = combination_->compEndTimestamp;
}

LeaderboardsAdapter::LeaderboardsAdapter(std::shared_ptr<const Lead> lead) : lead_(std::move(lead)) {
  if (!lead_) lead_ = std::make_shared<const Lead>();
  // The views keep pointers to the boards inside lead_, so the loop runs over the stored reply by
  // reference. combination() stays null for an adapter built this way.
  for (const auto& board : lead_->leaderboards)
    leaderboards.push_back(std::make_unique<SingleNonSegmentedLeaderboard>(board));
  competitionIndex = lead_->competitionIndex;
  compEndTimestamp = lead_->compEndTimestamp;
}

Lead::Leaderboard::Ranking LeaderboardsAdapter::CreateRanking(int index, int eloScore, int score) {
  Lead::Leaderboard::Ranking ranking;
  ranking.name = "Test User";
  ranking.country = "ireland";
  ranking.leaderboardIndex = index;
  ranking.score = std::to_string(score);
  ranking.stars = std::to_string(eloScore);
  ranking.playerId = ZbUID::NewGuid();
  return ranking;
}

Lead::SegmentedLeaderboard::RankRange LeaderboardsAdapter::CreateRankRange(const std::string& name, int users,
                                                                           int totalUsers) {
  // One generator, seeded once per process, serves all calls, so ratings differ between runs while
  // indices and scores do not.
  static std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> rating(400, 2799);
  Lead::SegmentedLeaderboard::RankRange range;
  range.name = name;
  range.prizes.emplace();
  // totalUsers is the number of players placed before this range. With 10 users and 3 before them,
  // the indices run from 3 to 12 and the scores from 9970 down to 9880.
  int score = 10000 - 10 * totalUsers;
  for (int i = 0; i < users; ++i, score -= 10)
    range.players.push_back(CreateRanking(totalUsers + i, rating(random), score));
  return range;
}

std::shared_ptr<LeaderboardsAdapter> LeaderboardsAdapter::CreateTestSegmentedLeaderboard() {
  CombinationLeads lead;
  lead.competitionIndex = 0;
  lead.compEndTimestamp = 604800;
  Lead::SegmentedLeaderboard& world = lead.segmentedLeaderboards.emplace_back();
  world.name = "World";
  // The last argument is the running count of players so far (0, 1, 2, 3, 13), which keeps indices
  // and scores continuous across ranges.
  world.rankRange.push_back(CreateRankRange("First Place", 1, 0));
  world.rankRange.push_back(CreateRankRange("Second Place", 1, 1));
  world.rankRange.push_back(CreateRankRange("Third Place", 1, 2));
  world.rankRange.push_back(CreateRankRange("Top 5%", 10, 3));
  world.rankRange.push_back(CreateRankRange("Top 10%", 10, 13));
  // The fourth range starts at index 3, so its fourth player has index 6. The player is a copy of
  // that row, with the same id.
  world.player = world.rankRange[3].players[3];
  Lead::Leaderboard::Prize won;
  won.name = "Top 5%";
  won.prize_cash = 10;
  won.prize_coins = 10;
  world.winnings = won;
  return std::make_shared<LeaderboardsAdapter>(std::move(lead));
}
