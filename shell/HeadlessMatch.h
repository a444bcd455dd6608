#pragma once

#include <memory>
#include <optional>
#include <string>

#include "match/MatchParameters.h"

// The game command's headless match: `--match` plays one single-player match of `--points`
// (11) per game and `--games` (1) to win, the local player on its autopilot against `--opponent`
// (a ladder index or name, 0 by default), logging a line per point and the result, and quits with
// success once the match is won.
class HeadlessMatch {
 public:
  static constexpr const char* kScene = "HeadlessMatch";

  struct Options {
    int points = 11;
    int games = 1;
    std::string opponent = "0";
  };

  // --match was given.
  static bool Requested();
  // The options from the command line; empty, with an error line, when one is not usable.
  static std::optional<Options> ReadOptions();
  // Before the main loop: the headless scene is loaded first, frames are unlimited unless
  // --frames is given, and the local player plays on its autopilot. False for unusable options.
  static bool Prepare();
  // Registers the headless scene.
  static void Register();

  // The ladder index of an opponent given by index or name; empty (error logged, naming the
  // ladder) when there is no such opponent.
  static std::optional<int> FindOpponent(const std::string& opponent);
  // Single-player match parameters against that ladder entry.
  static std::shared_ptr<MatchParameters::MatchParams> MakeParams(const Options& options, int opponentIndex);

 private:
  // Stores the match, then builds the match scene and its report; quits with status 2 when the
  // opponent is unknown.
  static void BuildScene();
};
