#include "match/rules/ClassicScore.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

ClassicScore Make(int pointsToWin, int gamesToWin) {
  ClassicScore s;
  s.pointsToWin = pointsToWin;
  s.gamesToWin = gamesToWin;
  return s;
}

// Plays the winners in order and answers who served each rally, team 0 serving first.
std::vector<int> Servers(ClassicScore& s, const std::vector<int>& winners) {
  std::vector<int> servers;
  int server = 0;
  for (int w : winners) {
    servers.push_back(server);
    if (s.AwardPoint(w).serveChanges) server = 1 - server;
  }
  return servers;
}

struct ServeOrderCase {
  std::string name;
  int pointsToWin;
  std::vector<int> winners;
  std::vector<int> servers;
};

class ServeOrder : public ::testing::TestWithParam<ServeOrderCase> {};

TEST_P(ServeOrder, FollowsTheScore) {
  const ServeOrderCase& c = GetParam();
  ClassicScore s = Make(c.pointsToWin, 3);
  EXPECT_EQ(Servers(s, c.winners), c.servers);
}

INSTANTIATE_TEST_SUITE_P(Classic, ServeOrder,
                         ::testing::Values(
                             // Two serves each whoever wins the points.
                             ServeOrderCase{"TwoEachFromLove", 11, {0, 1, 1, 0, 0, 0, 1, 1}, {0, 0, 1, 1, 0, 0, 1, 1}},
                             ServeOrderCase{"TwoEachOneSided", 11, {1, 1, 1, 1, 1, 1}, {0, 0, 1, 1, 0, 0}},
                             // From 10-10 the serve changes after every rally; the game ends at 13-11.
                             ServeOrderCase{"Deuce",
                                            11,
                                            {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1},
                                            {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1}},
                             // The order runs on into the next game: 3-0 leaves team 1 serving its second serve,
                             // then it serves the new game's first two.
                             ServeOrderCase{"RunsIntoNextGame", 3, {0, 0, 0, 1, 1, 1}, {0, 0, 1, 1, 1, 0}},
                             // Short games: from pointsToWin - 1 all the serve alternates.
                             ServeOrderCase{"ShortGameDeuce", 3, {0, 1, 0, 1, 0, 1}, {0, 0, 1, 1, 0, 1}}),
                         [](const ::testing::TestParamInfo<ServeOrderCase>& info) { return info.param.name; });

TEST(ClassicScore, GameWonAtTwoClearAndPointsReset) {
  ClassicScore s = Make(11, 3);
  s.score[0].points = 10;
  s.score[1].points = 10;
  EXPECT_FALSE(s.AwardPoint(0).gameWon);  // 11-10
  EXPECT_FALSE(s.IsSetWon());
  const ClassicScore::PointOutcome out = s.AwardPoint(0);  // 12-10
  EXPECT_TRUE(out.gameWon);
  EXPECT_EQ(s.score[0].points, 0);
  EXPECT_EQ(s.score[1].points, 0);
  EXPECT_EQ(s.score[0].games, 1);
  EXPECT_EQ(s.score[1].games, 0);
  EXPECT_EQ(s.score[0].totalPoints, 2);
}

TEST(ClassicScore, GameWonByTeamOne) {
  ClassicScore s = Make(11, 3);
  s.score[0].points = 9;
  s.score[1].points = 10;
  EXPECT_TRUE(s.AwardPoint(1).gameWon);
  EXPECT_EQ(s.score[1].games, 1);
  EXPECT_EQ(s.score[0].games, 0);
}

TEST(ClassicScore, GamePointAndSetWon) {
  struct Row {
    int p0, p1;
    bool gamePoint, setWon;
  };
  for (const Row& r :
       {Row{10, 9, true, false}, Row{9, 10, true, false}, Row{10, 10, false, false}, Row{11, 10, true, false},
        Row{10, 11, true, false}, Row{0, 0, false, false}, Row{10, 0, true, false}, Row{9, 9, false, false},
        Row{11, 9, true, true}, Row{12, 10, true, true}, Row{11, 0, true, true}}) {
    ClassicScore s = Make(11, 1);
    s.score[0].points = r.p0;
    s.score[1].points = r.p1;
    EXPECT_EQ(s.IsGamePoint(), r.gamePoint) << r.p0 << "-" << r.p1;
    EXPECT_EQ(s.IsSetWon(), r.setWon) << r.p0 << "-" << r.p1;
  }
}

TEST(ClassicScore, MatchEndsWithTheGamesToWin) {
  struct Row {
    int gamesToWin;
    int g0, g1;
    bool won;
    int winner;
  };
  for (const Row& r : {Row{1, 1, 0, true, 0}, Row{1, 0, 1, true, 1}, Row{1, 0, 0, false, -1}, Row{2, 1, 1, false, -1},
                       Row{2, 2, 1, true, 0}, Row{3, 1, 3, true, 1}, Row{2, 2, 2, true, 1}}) {
    ClassicScore s = Make(11, r.gamesToWin);
    s.score[0].games = r.g0;
    s.score[1].games = r.g1;
    EXPECT_EQ(s.IsMatchWon(), r.won) << r.gamesToWin << ": " << r.g0 << "-" << r.g1;
    EXPECT_EQ(s.MatchWinner(), r.winner) << r.gamesToWin << ": " << r.g0 << "-" << r.g1;
  }
}

TEST(ClassicScore, FirstGameEndsTheMatchWithOneGameToWin) {
  ClassicScore s = Make(11, 1);
  for (int i = 0; i < 11; ++i) s.AwardPoint(1);
  EXPECT_TRUE(s.IsMatchWon());
  EXPECT_EQ(s.MatchWinner(), 1);
  EXPECT_EQ(s.ScoreString(), "0 - 11");
}

TEST(ClassicScore, ForfeitsDecideBeforeTheGames) {
  struct Row {
    ClassicForfeitCounts f;
    int winner;
  };
  // Team 0 leads 1-0 in games of a three-game match.
  for (const Row& r : {Row{{0, 0, 3, 0, 0, 2}, -1}, Row{{4, 0, 3, 0, 0, 2}, 1}, Row{{0, 4, 3, 0, 0, 2}, 0},
                       Row{{4, 4, 3, 0, 0, 2}, 1}, Row{{0, 0, 3, 3, 0, 2}, 1}, Row{{0, 0, 3, 0, 3, 2}, 0},
                       Row{{3, 0, 3, 2, 0, 2}, -1}, Row{{0, 4, 3, 3, 0, 2}, 0}}) {
    ClassicScore s = Make(11, 3);
    s.score[0].games = 1;
    EXPECT_EQ(s.IsMatchWon(&r.f), r.winner >= 0);
    EXPECT_EQ(s.MatchWinner(&r.f), r.winner)
        << r.f.localTimeouts << " " << r.f.opponentTimeouts << " " << r.f.localExits << " " << r.f.opponentExits;
  }
}

TEST(ClassicScore, ForceWinnerSetsTheGames) {
  ClassicScore s = Make(11, 3);
  s.score[0].games = 2;
  s.ForceWinner(1);
  EXPECT_EQ(s.score[1].games, 3);
  EXPECT_EQ(s.score[0].games, 0);
  EXPECT_EQ(s.MatchWinner(), 1);
}

TEST(ClassicScore, DisconnectPointWithoutWinner) {
  struct Row {
    int p0, p1;
    bool serveChanges;
  };
  for (const Row& r : {Row{5, 3, false}, Row{10, 10, true}, Row{9, 10, false}, Row{0, 0, false}}) {
    ClassicScore s = Make(11, 1);
    s.score[0].points = r.p0;
    s.score[1].points = r.p1;
    const ClassicScore::PointOutcome out = s.AwardPointAfterDisconnect(-1);
    EXPECT_EQ(out.serveChanges, r.serveChanges) << r.p0 << "-" << r.p1;
    EXPECT_FALSE(out.gameWon);
    EXPECT_EQ(s.score[0].points, r.p0);
    EXPECT_EQ(s.score[1].points, r.p1);
    EXPECT_EQ(s.score[0].totalPoints + s.score[1].totalPoints, 0);
  }
  ClassicScore s = Make(11, 1);
  s.score[1].points = 10;
  EXPECT_TRUE(s.AwardPointAfterDisconnect(1).gameWon);
  EXPECT_EQ(s.score[1].games, 1);
}

TEST(ClassicScore, ScoreDifferenceAndStatisticsRecord) {
  ClassicScore s = Make(11, 2);
  s.AwardPoint(0);
  s.AwardPoint(0);
  s.AwardPoint(1);
  EXPECT_FLOAT_EQ(s.GetScoreDifference(0), 1.0f);
  EXPECT_FLOAT_EQ(s.GetScoreDifference(1), -1.0f);
  const GameStats::OnAwardPointParams p = s.ToAwardPointParams(1);
  EXPECT_EQ(p.player1Points, 2);
  EXPECT_EQ(p.player1TotalPoints, 2);
  EXPECT_EQ(p.player2Points, 1);
  EXPECT_EQ(p.player2TotalPoints, 1);
  EXPECT_EQ(p.playerThatWonPointIndex, 1);
  EXPECT_EQ(s.ScoreString(), "2 - 1");
}

// A peer's score sync is taken only when it can be a score of these rules (11 points, 3 games).
TEST(ClassicScore, SyncsOutOfRangeAreRefusedAndInRangeSyncsTaken) {
  const ClassicScore s = Make(11, 3);
  struct Row {
    const char* what;
    MGameScoreSync sync;
    bool accepted;
  };
  const auto sync = [](int p1, int p2, int g1, int g2) {
    MGameScoreSync m;
    m.p1Points = p1;
    m.p2Points = p2;
    m.p1TotalPoints = p1 + 11 * g1;
    m.p2TotalPoints = p2 + 11 * g2;
    m.p1Games = g1;
    m.p2Games = g2;
    return m;
  };
  const auto with = [](MGameScoreSync m, auto change) {
    change(m);
    return m;
  };
  const Row rows[] = {
      {"start", sync(0, 0, 0, 0), true},
      {"mid game", sync(7, 5, 1, 0), true},
      {"deuce", sync(10, 10, 0, 0), true},
      {"long deuce", sync(15, 14, 2, 2), true},
      {"advantage at 11 : 10", sync(11, 10, 0, 0), true},
      {"match won", sync(0, 0, 3, 1), true},
      {"negative points", sync(-1, 0, 0, 0), false},
      {"a game left won", sync(11, 9, 0, 0), false},
      {"far past the game", sync(40, 0, 0, 0), false},
      {"negative games", sync(0, 0, -1, 0), false},
      {"games past the match", sync(0, 0, 4, 0), false},
      {"both won the match", sync(0, 0, 3, 3), false},
      {"totals below the points", with(sync(5, 5, 0, 0), [](MGameScoreSync& m) { m.p1TotalPoints = 2; }), false},
      {"totals past the bound",
       with(sync(5, 5, 0, 0), [](MGameScoreSync& m) { m.p2TotalPoints = ClassicScore::kMaxTotalPoints + 1; }), false},
      {"no point winner", with(sync(1, 0, 0, 0), [](MGameScoreSync& m) { m.playerTagThatWonPoint = -1; }), true},
      {"unknown point winner", with(sync(1, 0, 0, 0), [](MGameScoreSync& m) { m.playerTagThatWonPoint = 2; }), false},
      {"unknown server", with(sync(1, 0, 0, 0), [](MGameScoreSync& m) { m.servingPlayerTag = -1; }), false},
      {"server 1", with(sync(1, 0, 0, 0), [](MGameScoreSync& m) { m.servingPlayerTag = 1; }), true},
  };
  for (const Row& r : rows)
    EXPECT_EQ(s.SyncProblem(r.sync).empty(), r.accepted) << r.what << ": " << s.SyncProblem(r.sync);
}

}  // namespace
