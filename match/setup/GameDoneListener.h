#pragma once

// The finished game of the older match generation, as its listener reads it.
class GameDoneMatch {
 public:
  // The winner's team tag (0 the local side), or -1 while no one has won.
  virtual int WinnerTeamTag() const = 0;
  // Team 0's points minus team 1's over the whole game.
  virtual int GetTotalPointsDifference() const = 0;

 protected:
  ~GameDoneMatch() = default;
};

// Listener of the older match generation's game end: called once, when the match is won.
class GameDoneListener {
 public:
  virtual ~GameDoneListener() = default;
  virtual void OnGameDone(const GameDoneMatch& match) = 0;
};
