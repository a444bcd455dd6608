#include "match/rules/ClassicScore.h"

#include <algorithm>
#include <cstdlib>
#include <string>

ClassicScore::PointOutcome ClassicScore::AwardPoint(int winnerTag) {
  TableTennisScore& winner = score[winnerTag == 0 ? 0 : 1];
  ++winner.points;
  ++winner.totalPoints;
  const int sum = score[0].points + score[1].points;
  const int trailer = std::min(score[0].points, score[1].points);
  return Settle(sum % 2 == 0 || trailer >= pointsToWin - 1);
}

ClassicScore::PointOutcome ClassicScore::AwardPointAfterDisconnect(int winnerTag) {
  if (winnerTag < 0) {
    const int trailer = std::min(score[0].points, score[1].points);
    return Settle(trailer >= pointsToWin - 1);
  }
  return AwardPoint(winnerTag);
}

ClassicScore::PointOutcome ClassicScore::Settle(bool serveChanges) {
  PointOutcome outcome;
  outcome.serveChanges = serveChanges;
  outcome.gameWon = IsSetWon();
  if (outcome.gameWon) {
    const int gameWinner = score[1].points >= score[0].points ? 1 : 0;
    ++score[gameWinner].games;
    score[0].points = 0;
    score[1].points = 0;
  }
  return outcome;
}

bool ClassicScore::IsSetWon() const {
  const int leader = std::max(score[0].points, score[1].points);
  const int trailer = std::min(score[0].points, score[1].points);
  return leader - trailer >= 2 && leader >= pointsToWin;
}

bool ClassicScore::IsGamePoint() const {
  const int leader = std::max(score[0].points, score[1].points) + 1;
  const int trailer = std::min(score[0].points, score[1].points);
  return leader - trailer >= 2 && leader >= pointsToWin;
}

std::string ClassicScore::ScoreString() const {
  return std::to_string(score[0].totalPoints) + " - " + std::to_string(score[1].totalPoints);
}

float ClassicScore::GetScoreDifference(int playerTag) const {
  const int own = playerTag == 0 ? 0 : 1;
  return static_cast<float>(score[own].points - score[1 - own].points);
}

bool ClassicScore::IsMatchWon(const ClassicForfeitCounts* forfeits) const {
  if (score[0].games >= gamesToWin || score[1].games >= gamesToWin) return true;
  return forfeits != nullptr && forfeits->any();
}

int ClassicScore::MatchWinner(const ClassicForfeitCounts* forfeits) const {
  if (!IsMatchWon(forfeits)) return -1;
  if (forfeits != nullptr) {
    if (forfeits->localTimedOut()) return 1;
    if (forfeits->opponentTimedOut()) return 0;
    if (forfeits->localExited()) return 1;
    if (forfeits->opponentExited()) return 0;
  }
  return score[0].games > score[1].games ? 0 : 1;
}

void ClassicScore::ForceWinner(int winnerTag) {
  const int winner = winnerTag == 0 ? 0 : 1;
  score[winner].games = gamesToWin;
  score[1 - winner].games = 0;
}

GameStats::OnAwardPointParams ClassicScore::ToAwardPointParams(int winnerTag) const {
  GameStats::OnAwardPointParams p;
  p.player1Points = score[0].points;
  p.player1TotalPoints = score[0].totalPoints;
  p.player1Games = score[0].games;
  p.player2Points = score[1].points;
  p.player2TotalPoints = score[1].totalPoints;
  p.player2Games = score[1].games;
  p.playerThatWonPointIndex = winnerTag;
  return p;
}

std::string ClassicScore::SyncProblem(const MGameScoreSync& s) const {
  const auto text = [](int a, int b) { return std::to_string(a) + " : " + std::to_string(b); };
  if (s.p1Points < 0 || s.p2Points < 0) return "negative points " + text(s.p1Points, s.p2Points);
  const int leader = std::max(s.p1Points, s.p2Points);
  const int trailer = std::min(s.p1Points, s.p2Points);
  if (leader - trailer >= 2 && leader >= pointsToWin) return "points " + text(s.p1Points, s.p2Points) + " end a game";
  if (s.p1Games < 0 || s.p2Games < 0 || s.p1Games > gamesToWin || s.p2Games > gamesToWin ||
      (s.p1Games == gamesToWin && s.p2Games == gamesToWin)) {
    return "games " + text(s.p1Games, s.p2Games) + " with " + std::to_string(gamesToWin) + " to win";
  }
  if (s.p1TotalPoints < s.p1Points || s.p2TotalPoints < s.p2Points || s.p1TotalPoints > kMaxTotalPoints ||
      s.p2TotalPoints > kMaxTotalPoints) {
    return "total points " + text(s.p1TotalPoints, s.p2TotalPoints);
  }
  if (s.playerTagThatWonPoint < -1 || s.playerTagThatWonPoint > 1) {
    return "point winner tag " + std::to_string(s.playerTagThatWonPoint);
  }
  if (s.servingPlayerTag < 0 || s.servingPlayerTag > 1) return "serving tag " + std::to_string(s.servingPlayerTag);
  return {};
}
