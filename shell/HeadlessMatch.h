#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Seam.h"
#include "match/setup/MatchParameters.h"

// The game command's headless match: `--match` plays one single-player match of `--points`
// (11) per game and `--games` (1) to win, the local player on its autopilot against `--opponent`
// (a ladder index or name, 0 by default), logging a line per point and the result, and quits with
// success once the match is won (with --screenshot and --frames it plays on to that frame, so the
// screens after the match can be drawn). With `--racket` both sides are racket-only players (the
// opponent from the racket opponents); `--drill=<name>` plays that hit-targets drill instead.
// `--generation=<name>` plays a match of another generation registered at start-up (the
// default `current` is this module's own match).
class HeadlessMatch {
 public:
  static constexpr const char* kScene = "HeadlessMatch";

  struct Options {
    int points = 11;
    int games = 1;
    std::string opponent = "0";
    bool racket = false;
    std::string drill;  // empty: a match
    std::string generation = std::string(kCurrentGeneration);
  };
  static constexpr const char* kCurrentGeneration = "current";

  // --match was given.
  static bool Requested();
  // The options from the command line; empty, with an error line, when one is not usable.
  static std::optional<Options> ReadOptions();
  // Before the main loop: the headless scene is loaded first, frames are unlimited unless
  // --frames is given, and the local player plays on its autopilot. False for unusable options.
  static bool Prepare();
  // Registers the headless scene.
  static void Register();
  // The seam of the headless matches of other generations, filled by the module that has them:
  // by name, the builder that makes the scene and its report in place of the current match's
  // (it reads the options itself).
  struct Generations {
    std::map<std::string, std::function<void()>> builders;
  };

  // The ladder index of an opponent given by index or name (of the racket opponents with racket
  // set); empty (error logged, naming the choices) when there is no such opponent.
  static std::optional<int> FindOpponent(const std::string& opponent, bool racket = false);
  // Single-player match parameters against that opponent.
  static std::shared_ptr<MatchParameters::MatchParams> MakeParams(const Options& options, int opponentIndex);
  // Hit-targets parameters of the drill of that name; null (error logged, naming the drills)
  // when there is none.
  static std::shared_ptr<MatchParameters::MatchParams> MakeDrillParams(const std::string& drill);

 private:
  // Stores the match, then builds the match scene and its report; quits with status 2 when the
  // opponent is unknown.
  static void BuildScene();
};
