#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Seam.h"
#include "engine/Component.h"
#include "match/setup/MatchEndScreen.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/seasons/TournamentStageButton.h"
#include "screens/ControlTapper.h"

// The game command's headless career: `--career` plays the current stage as a player does, by
// taps at the drawn controls (ControlTapper): the menu (through its intro and a new player's
// look and name screens), its career tab, the map's stage button, the stage dialog's Play and
// the strong opponent's warning (for a tournament: its screen, and half a second later its
// current match's card), the versus intro, the match on the autopilot, the statistics' and the
// result dialog's continue, back to the map; `--stage=N` picks an open stage instead. A control
// it cannot tap (missing, hidden, disabled, covered) or a screen that does not follow stops it
// with a message naming them and exit 3. It reports "Career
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
  // Tests: runs once the stage dialog shows, before its Play is tapped (a seam, empty in the game).
  struct BeforePlay : SeamCall<void()> {
    using SeamCall::SeamCall;
  };

  void Update() override;
  void OnDestroy() override;

 private:
  enum class Phase { OpenMap, PressStage, PressPlay, AnswerWarning, PressMatch, Playing, BackToMap, Done };
  Phase phase_ = Phase::OpenMap;
  ControlTapper tapper_;
  int waitFrames_ = 0;
  int playedStage_ = -1;
  bool resultShown_ = false;
  int continueDelay_ = 0;
  // The loader seen while the stage's controls are tapped, and the one registered before.
  bool loading_ = false;
  Seam<PlayerCareerLayer::MatchLoader>::Handle registered_;
  bool watching_ = false;
  engine::Ref<TournamentStageButton> tappedMatch_;

  // True once the map is on top; taps through the menu to it.
  bool OpenMap();
  void PressStage();
  void PressPlay();
  void PressTournamentMatch();
  // Watches the match loader for the taps that should load the stage's match.
  void WatchLoads();
  void StopWatching();
  // After a tap: the match plays, or the gate's refusal is reported (exit 3), or it failed.
  void Started(bool loading, const std::string& refusal);
  void FinishMatch();
  // "Career result: ..." once, for the result dialog on screen (nothing shown: a loss).
  static void ReportResult(const MatchEndScreen& shown);
  void ReportMap();
};
