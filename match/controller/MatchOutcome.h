#pragma once

// What a finished match tells its events delegate, whatever its game type.
struct MatchOutcome {
  enum class Kind { Other, Tutorial, Classic, HitTargets, ReturnBalls };

  Kind kind = Kind::Other;
  // Classic: the match has a winner, and its team tag (0 the local player, -1 none).
  bool isGameWon = false;
  int winnerTeamTag = -1;
  // Classic: points of the whole match, the local player's and the opponent's.
  int playerTotalPoints = 0;
  int opponentTotalPoints = 0;
  int targetsHit = 0;
  int maxReturnedBalls = 0;
  // Classic: games won, the local player's and the opponent's.
  int playerGames = 0;
  int opponentGames = 0;
};
