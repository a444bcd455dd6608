#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "match/setup/MatchEndScreen.h"

// The game command's headless career: `--career` plays the current stage as a player does (the
// menu, its career tab, the map's stage button, the stage dialog's Play (for a tournament: its
// screen, and half a second later its current match's button), the match on the autopilot, the result dialog's
// continue, back to the map); `--stage=N` picks an open stage instead. It reports "Career
// result: ..." once the result dialog (or the trainer's message after a loss, which goes back to
// the menu by itself) shows and "Career map: ..." once the map shows again, then quits with 0; a gate that stops the
// stage (waiting time, a tournament match not yet due, energy) prints its message and quits with 3; a locked or unknown
// stage quits with 2.
class HeadlessCareer : public engine::Component {
 public:
  static constexpr int kGateExitCode = 3;
  // Frames the tournament screen shows before its match is tapped.
  static constexpr int kTournamentLookFrames = 30;

  // --career was given.
  static bool Requested();
  // Before the main loop: the menu scene first, unlimited frames, the autopilot. False (with an
  // error) for unusable options.
  static bool Prepare();
  // Registers what the run needs at start-up (the driver is made when the menu scene opens).
  static void Register();

  std::optional<int> stage;  // --stage, else the current stage

  void Update() override;

 private:
  enum class Phase { OpenMap, PressStage, PressMatch, Playing, BackToMap, Done };
  Phase phase_ = Phase::OpenMap;
  int waitFrames_ = 0;
  int playedStage_ = -1;
  bool resultShown_ = false;
  int continueDelay_ = 0;

  bool OpenMap();
  void PressStage();
  void PressTournamentMatch();
  // Runs press and tells whether it loaded a match.
  static bool WatchMatchLoad(const std::function<void()>& press);
  // After a press: the match plays, or the gate's refusal is reported (exit 3), or it failed.
  void Started(bool loading, const std::string& refusal);
  void FinishMatch();
  // "Career result: ..." once, for the result dialog on screen (nothing shown: a loss).
  static void ReportResult(const MatchEndScreen& shown);
  void ReportMap();
};
