#pragma once

class MatchControllerInterface;

// Whoever starts a match and wants to hear of its start and completion.
class MatchEventsDelegate {
 public:
  virtual ~MatchEventsDelegate() = default;
  // Once, when the game type has created the players.
  virtual void StartMatch(MatchControllerInterface& match) = 0;
  // Once, when the game type has ended the match.
  virtual void MatchComplete(MatchControllerInterface& match) = 0;
};
