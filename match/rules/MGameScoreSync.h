#pragma once

// The score one side of an online match sends after each point it gave. The p1 fields hold the
// sender's team 0 (its local player), the p2 fields its team 1.
struct MGameScoreSync {
  int p1Points = 0;
  int p1TotalPoints = 0;
  int p2Points = 0;
  int p2TotalPoints = 0;
  int p1Games = 0;
  int p2Games = 0;
  bool isSetWon = false;
  int playerTagThatWonPoint = -1;
  int servingPlayerTag = 0;
  bool isTimeOut = false;
  bool isDisconnect = false;

  // Written to and read from the room facade (the multiplayer module's message kind 9 defines
  // these for its facade type).
  template <class Network>
  void Send(Network& network) const;
  template <class Network>
  void Deserialize(Network& network);
};
