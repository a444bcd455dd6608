#pragma once

// A record that the module starting a match hangs on its set-up for its own use (a career stage,
// a tournament event, a tournament opponent). The match carries it; its owner reads it back by
// its own type.
class MatchSetupRecord {
 public:
  virtual ~MatchSetupRecord() = default;
};
