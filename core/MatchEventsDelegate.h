#pragma once

class TableTennisMatchController;

// Whoever starts a match and wants to hear of its start and completion.
class MatchEventsDelegate {
 public:
  virtual ~MatchEventsDelegate() = default;
  // Once, when the game type has created the players.
  virtual void StartMatch(TableTennisMatchController& match) = 0;
  // Once, when the game type has ended the match.
  virtual void MatchComplete(TableTennisMatchController& match) = 0;
};
