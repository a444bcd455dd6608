#pragma once

#include <array>
#include <string>

#include "match/rules/GameStats.h"
#include "match/rules/MGameScoreSync.h"
#include "match/rules/TableTennisScore.h"

// Serve time-outs and exits of an online match, which can end it outside the score.
struct ClassicForfeitCounts {
  int localTimeouts = 0;
  int opponentTimeouts = 0;
  int maxTimeouts = 0;
  int localExits = 0;
  int opponentExits = 0;
  int maxExits = 0;

  bool localTimedOut() const { return localTimeouts > maxTimeouts; }
  bool opponentTimedOut() const { return opponentTimeouts > maxTimeouts; }
  bool localExited() const { return localExits > maxExits; }
  bool opponentExited() const { return opponentExits > maxExits; }
  bool any() const { return localTimedOut() || opponentTimedOut() || localExited() || opponentExited(); }
};

// The score of a classic match by team tag: points to a set number with a lead of two, games to
// a set number, two serves each and one each from one point short of game on both sides.
class ClassicScore {
 public:
  struct PointOutcome {
    bool gameWon = false;
    bool serveChanges = false;
  };

  int pointsToWin = 11;
  int gamesToWin = 1;
  std::array<TableTennisScore, 2> score{};

  // A point for team 0 or 1.
  PointOutcome AwardPoint(int winnerTag);
  // A point after a disconnect; winnerTag -1 when nobody won it (the serve then changes only
  // from one point short of game on both sides).
  PointOutcome AwardPointAfterDisconnect(int winnerTag);

  // The leader is at least two ahead with at least pointsToWin.
  bool IsSetWon() const;
  // One more point would win the leader the game.
  bool IsGamePoint() const;
  // Total points, team 0 first: "7 - 5".
  std::string ScoreString() const;
  float GetScoreDifference(int playerTag) const;

  // Some side has the games to win, or (with counts) a side forfeited.
  bool IsMatchWon(const ClassicForfeitCounts* forfeits = nullptr) const;
  // The winner's team tag, -1 while the match goes on.
  int MatchWinner(const ClassicForfeitCounts* forfeits = nullptr) const;
  // Makes the games agree with a winner decided outside the score.
  void ForceWinner(int winnerTag);

  GameStats::OnAwardPointParams ToAwardPointParams(int winnerTag) const;

  // Why a peer's score sync cannot be a score of these rules (empty when it can): points and
  // games not negative, no game left won (a won game starts the next at 0 : 0), games up to
  // gamesToWin and not both there, totals at least the points and at most kMaxTotalPoints, a
  // point winner of -1, 0 or 1 and a server of 0 or 1.
  static constexpr int kMaxTotalPoints = 100000;
  std::string SyncProblem(const MGameScoreSync& sync) const;

 private:
  PointOutcome Settle(bool serveChanges);
};
