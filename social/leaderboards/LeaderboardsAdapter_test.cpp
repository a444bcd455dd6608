#include "social/leaderboards/LeaderboardsAdapter.h"

#include <gtest/gtest.h>

namespace {

using ClientPrize = LeaderboardsAdapter::ClientPrize;

Lead::Leaderboard::Prize PrizeOf(int32_t coins, int32_t cash, std::string rewards) {
  Lead::Leaderboard::Prize prize;
  prize.prize_coins = coins;
  prize.prize_cash = cash;
  prize.rewards = std::move(rewards);
  return prize;
}

TEST(ClientPrize, ReadsTheRewardListStrictly) {
  const struct {
    const char* rewards;
    int32_t coins;
  } cases[] = {
      {"coins=5,coins=7", 5},   // the first entry of a key wins
      {"Coins=5", 0},           // keys are case-sensitive
      {"coins=5=6", 0},         // two "=" skip the piece
      {"", 0},                  // nothing listed
      {"tokens=3,coins=9", 9},  // other keys are passed over
      {"coins= 12 ", 12},       // blanks around the value
      {"coins=+4", 4},          // a leading plus
      {"coins=", 0},            // empty value
      {"coins=abc", 0},         // letters
      {"coins=5x", 0},          // trailing letters
      {"coins=-5", 0},          // negative
      {"coins=+-5", 0},         // a sign where none belongs
      {"coins=2147483648", 0},  // out of range
      {"coins=2147483647", 2147483647},
      {" coins=5", 0},         // the key is not trimmed
      {"coins=x,coins=8", 0},  // the first matching piece decides, even when it is bad
  };
  for (const auto& c : cases) EXPECT_EQ(ClientPrize::GetInt("coins", c.rewards), c.coins) << c.rewards;
}

TEST(ClientPrize, AddsTheRewardListToThePrizesOwnAmounts) {
  const auto prize = PrizeOf(100, 2, "coins=20,zbdollars=3,tokens=4");
  const ClientPrize converted(&prize);
  EXPECT_EQ(converted.coins, 120);
  EXPECT_EQ(converted.cash, 5);
  EXPECT_EQ(converted.tokens, 4);
  // Without a prize everything is empty.
  const ClientPrize none(nullptr);
  EXPECT_EQ(none.coins + none.cash + none.tokens + none.index(), 0);
  EXPECT_EQ(none.name(), "");
  // The sum saturates instead of wrapping.
  const auto huge = PrizeOf(2147483647, 0, "coins=10");
  EXPECT_EQ(ClientPrize(&huge).coins, 2147483647);
}

Lead::Leaderboard::Ranking RankingAt(int32_t index) {
  Lead::Leaderboard::Ranking ranking;
  ranking.leaderboardIndex = index;
  return ranking;
}

TEST(LeaderboardsAdapter, PutsSegmentedBoardsFirstAndAnswersForEachKind) {
  CombinationLeads lead;
  lead.competitionIndex = 4;
  lead.compEndTimestamp = 3600;
  auto& first = lead.segmentedLeaderboards.emplace_back();
  first.name = "S1";
  first.rankRange.emplace_back();  // a range without players
  auto& second = lead.segmentedLeaderboards.emplace_back();
  second.name = "S2";
  second.rankRange.emplace_back().players.push_back(RankingAt(3));
  second.rankRange.back().prizes = PrizeOf(10, 0, "");
  second.player = RankingAt(-1);
  auto& plain = lead.nonSegmentedLeaderboards.emplace_back();
  plain.name = "P";
  plain.prizes = {PrizeOf(1, 0, ""), PrizeOf(2, 0, "")};
  plain.player = RankingAt(0);
  const LeaderboardsAdapter adapter(std::move(lead));

  ASSERT_EQ(adapter.leaderboards.size(), 3u);
  EXPECT_EQ(adapter.competitionIndex, 4);
  EXPECT_EQ(adapter.compEndTimestamp, 3600);
  auto& s1 = *adapter.leaderboards[0];
  auto& s2 = *adapter.leaderboards[1];
  auto& p = *adapter.leaderboards[2];
  EXPECT_EQ(s1.name() + s2.name() + p.name(), "S1S2P");
  // Emptiness: a range with one player fills a segmented board.
  EXPECT_TRUE(s1.isEmpty());
  EXPECT_FALSE(s2.isEmpty());
  EXPECT_TRUE(p.isEmpty());
  // Ranked: none, -1 and 0.
  EXPECT_FALSE(s1.isPlayerRanked());
  EXPECT_FALSE(s2.isPlayerRanked());
  EXPECT_TRUE(p.isPlayerRanked());
  // A segmented board's prizes belong to its ranges.
  EXPECT_TRUE(s2.prizes().empty());
  // The plain board converts once and hands out the same list again.
  const auto* prizes = &p.prizes();
  ASSERT_EQ(prizes->size(), 2u);
  EXPECT_EQ((*prizes)[1].coins, 2);
  EXPECT_EQ(&p.prizes(), prizes);
  // Winnings are never absent: empty name, index 0 and zero amounts without a prize.
  for (const auto* board : {&s1, &s2, &p}) {
    const auto won = board->winnings();
    ASSERT_TRUE(won);
    EXPECT_EQ(won->name(), "");
    EXPECT_EQ(won->index(), 0);
    EXPECT_EQ(won->coins + won->cash + won->tokens, 0);
  }
}

TEST(LeaderboardsAdapter, APlainReplyGivesPlainBoardsInOrder) {
  Lead lead;
  lead.leaderboards.emplace_back().name = "World";
  lead.leaderboards.emplace_back().name = "Country";
  lead.leaderboards[0].rankings.push_back(RankingAt(0));
  lead.leaderboards[0].winnings = PrizeOf(1500, 0, "");
  const LeaderboardsAdapter adapter(std::move(lead));
  ASSERT_EQ(adapter.leaderboards.size(), 2u);
  EXPECT_EQ(adapter.leaderboards[1]->name(), "Country");
  EXPECT_FALSE(adapter.leaderboards[0]->isEmpty());
  EXPECT_EQ(adapter.leaderboards[0]->winnings()->coins, 1500);
  EXPECT_NE(adapter.leaderboards[0]->plain(), nullptr);
  EXPECT_EQ(adapter.leaderboards[0]->segmented(), nullptr);
}

TEST(LeaderboardsAdapter, TheTestCompetitionRanksThePlayerInTopFivePercent) {
  const auto adapter = LeaderboardsAdapter::CreateTestSegmentedLeaderboard();
  ASSERT_EQ(adapter->leaderboards.size(), 1u);
  EXPECT_EQ(adapter->compEndTimestamp, 604800);
  const auto* world = adapter->leaderboards[0]->segmented();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->name, "World");
  const std::vector<std::pair<std::string, size_t>> ranges = {
      {"First Place", 1}, {"Second Place", 1}, {"Third Place", 1}, {"Top 5%", 10}, {"Top 10%", 10}};
  ASSERT_EQ(world->rankRange.size(), ranges.size());
  int32_t index = 0;
  int score = 10000;
  for (size_t i = 0; i < ranges.size(); ++i) {
    EXPECT_EQ(world->rankRange[i].name, ranges[i].first);
    ASSERT_EQ(world->rankRange[i].players.size(), ranges[i].second);
    for (const auto& player : world->rankRange[i].players) {
      EXPECT_EQ(player.leaderboardIndex, index++);
      EXPECT_EQ(player.score, std::to_string(score));
      score -= 10;
      const int stars = std::stoi(player.stars);
      EXPECT_GE(stars, 400);
      EXPECT_LE(stars, 2799);
      EXPECT_EQ(player.playerId.size(), 36u);
      EXPECT_EQ(player.name, "Test User");
    }
  }
  ASSERT_TRUE(world->player);
  EXPECT_EQ(world->player->leaderboardIndex, 6);
  EXPECT_TRUE(adapter->leaderboards[0]->isPlayerRanked());
  const auto won = adapter->leaderboards[0]->winnings();
  EXPECT_EQ(won->name(), "Top 5%");
  EXPECT_EQ(won->coins, 10);
  EXPECT_EQ(won->cash, 10);
}

}  // namespace
