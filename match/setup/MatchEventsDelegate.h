#pragma once

#include <optional>

#include "match/setup/MatchEndScreen.h"

class MatchControllerInterface;

// Whoever starts a match and wants to hear of its start and completion. The set-up goes in with
// the match parameters; at the end the delegate reads the result (MatchControllerInterface::
// Outcome) and answers what the match shows of it.
class MatchEventsDelegate {
 public:
  virtual ~MatchEventsDelegate() = default;
  // Once, when the game type has created the players.
  virtual void StartMatch(MatchControllerInterface& match) = 0;
  // Once, when the game type has ended the match: the screen the match shows, or none.
  virtual std::optional<MatchEndScreen> MatchComplete(MatchControllerInterface& match) = 0;
};
