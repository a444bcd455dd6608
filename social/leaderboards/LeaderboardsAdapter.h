#pragma once

// One view over the two shapes of competition boards the back end sends: plain boards (`Lead`)
// and segmented boards followed by plain ones (`CombinationLeads`).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/models/LeadRecords.h"

class LeaderboardsAdapter {
 public:
  // One prize tier in currency amounts: coins, tokens (diamonds) and cash (zbdollars).
  class ClientPrize {
   public:
    ClientPrize() = default;
    // The prize may be absent; its reward list adds to the prize's own coins and cash.
    explicit ClientPrize(const Lead::Leaderboard::Prize* prize);

    // The value of the first "key=value" entry of the list whose key is varName (exact,
    // case-sensitive); 0 when no entry has that key, or when its value is not a decimal int32 of 0
    // or more (blanks around the value and a leading "+" are accepted).
    static int32_t GetInt(const std::string& varName, const std::string& from);

    const Lead::Leaderboard::Prize* prize = nullptr;
    int32_t coins = 0;
    int32_t tokens = 0;
    int32_t cash = 0;

    // The prize's prize_rank; 0 without a prize.
    int32_t index() const { return prize ? prize->prize_rank : 0; }
    // The prize's name; empty without a prize.
    std::string name() const { return prize ? prize->name : std::string(); }
  };

  // One board's view. A board's position in `leaderboards` is its tab id.
  class SingleLeaderboardAdapter {
   public:
    virtual ~SingleLeaderboardAdapter() = default;
    virtual const std::vector<ClientPrize>& prizes() { return emptyPrizes; }
    bool isPlayerRanked() const {
      const Lead::Leaderboard::Ranking* ranking = player();
      return ranking && ranking->leaderboardIndex >= 0;
    }
    virtual std::string name() const { return {}; }
    virtual bool isEmpty() const { return true; }
    virtual const Lead::Leaderboard::Ranking* player() const { return nullptr; }
    // Never absent on a real board: all amounts 0 when the board has no winnings.
    virtual std::unique_ptr<ClientPrize> winnings() const { return nullptr; }

    // The wrapped board, none for the other kind.
    virtual const Lead::Leaderboard* plain() const { return nullptr; }
    virtual const Lead::SegmentedLeaderboard* segmented() const { return nullptr; }

    std::vector<ClientPrize> emptyPrizes;
  };

  class SingleNonSegmentedLeaderboard : public SingleLeaderboardAdapter {
   public:
    explicit SingleNonSegmentedLeaderboard(const Lead::Leaderboard& board) : leaderboard(&board) {}
    // Converted once; rebuilt only when the board's prize count differs from the kept one.
    const std::vector<ClientPrize>& prizes() override;
    std::string name() const override { return leaderboard->name; }
    bool isEmpty() const override { return leaderboard->rankings.empty(); }
    const Lead::Leaderboard::Ranking* player() const override { return leaderboard->player.get(); }
    std::unique_ptr<ClientPrize> winnings() const override {
      return std::make_unique<ClientPrize>(leaderboard->winnings.get());
    }
    const Lead::Leaderboard* plain() const override { return leaderboard; }

    const Lead::Leaderboard* leaderboard;
    std::vector<ClientPrize> clientPrizes;
  };

  class SingleSegmentedLeaderboard : public SingleLeaderboardAdapter {
   public:
    explicit SingleSegmentedLeaderboard(const Lead::SegmentedLeaderboard& board) : leaderboard(&board) {}
    std::string name() const override { return leaderboard->name; }
    bool isEmpty() const override;
    const Lead::Leaderboard::Ranking* player() const override { return leaderboard->player.get(); }
    std::unique_ptr<ClientPrize> winnings() const override {
      return std::make_unique<ClientPrize>(leaderboard->winnings.get());
    }
    const Lead::SegmentedLeaderboard* segmented() const override { return leaderboard; }

    const Lead::SegmentedLeaderboard* leaderboard;
  };

  // The adapter shares the reply and never changes it.
  explicit LeaderboardsAdapter(std::shared_ptr<const CombinationLeads> lead);
  explicit LeaderboardsAdapter(std::shared_ptr<const Lead> lead);
  explicit LeaderboardsAdapter(CombinationLeads lead)
      : LeaderboardsAdapter(std::make_shared<const CombinationLeads>(std::move(lead))) {}
  explicit LeaderboardsAdapter(Lead lead) : LeaderboardsAdapter(std::make_shared<const Lead>(std::move(lead))) {}
  LeaderboardsAdapter(const LeaderboardsAdapter&) = delete;
  LeaderboardsAdapter& operator=(const LeaderboardsAdapter&) = delete;

  // The test competition: one segmented board "World" of five ranges, the player in "Top 5%"
  // (index 6) with 10 coins and 10 cash won, seven days to go.
  static std::shared_ptr<LeaderboardsAdapter> CreateTestSegmentedLeaderboard();
  static Lead::SegmentedLeaderboard::RankRange CreateRankRange(const std::string& name, int users, int totalUsers);
  static Lead::Leaderboard::Ranking CreateRanking(int index, int eloScore, int score);

  // Segmented boards first (positions 0 to s-1), then the plain ones.
  std::vector<std::unique_ptr<SingleLeaderboardAdapter>> leaderboards;
  int32_t competitionIndex = 0;
  int64_t compEndTimestamp = 0;

  // The reply shown, for screens that read it directly.
  const CombinationLeads* combination() const { return combination_.get(); }
  const Lead* lead() const { return lead_.get(); }

 private:
  std::shared_ptr<const CombinationLeads> combination_;
  std::shared_ptr<const Lead> lead_;
};
