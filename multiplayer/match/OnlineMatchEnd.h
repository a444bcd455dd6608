#pragma once

// What the rooms asset calls of an online match controller when it settles the match.
class OnlineMatchEnd {
 public:
  virtual ~OnlineMatchEnd() = default;
  // The match is over: play stops and the pause button is hidden.
  virtual void MarkGameDone() = 0;
  // The result flow: statistics, the leaderboard report (when asked), the result screen and the
  // rematch.
  virtual void OnMultiplayerGameWon(bool isPlayerWinner, bool shouldUpdateLeaderboards) = 0;
};
