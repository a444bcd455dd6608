#pragma once

class SingleTableTennis;

// Listener of the older match generation's game end.
class GameDoneListener {
 public:
  virtual ~GameDoneListener() = default;
  virtual void OnGameDone(SingleTableTennis& match) = 0;
};
