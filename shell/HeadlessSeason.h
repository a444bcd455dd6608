#pragma once

#include <functional>
#include <string>

#include "core/Seam.h"
#include "engine/Component.h"
#include "progression/seasons/SeasonTournamentLayer.h"
#include "screens/ControlTapper.h"

// The game command's headless season: `--season` plays the active event's next match as a player
// does, by taps at the drawn controls (ControlTapper): the menu's Seasons entry, the calendar's
// event button, the event screen's Play, the versus intro, the match on the autopilot, its result
// screen's continue, back to the calendar. A control it cannot tap or a screen that does not
// follow stops it with a message naming them and exit 3. It reports "Season result:
// ..." once the match is over and "Season: ..." once the calendar shows again, then quits with 0;
// the energy gate prints its message and quits with 3.
class HeadlessSeason : public engine::Component {
 public:
  static constexpr int kGateExitCode = 3;
  // Frames the event screen shows before Play is pressed.
  static constexpr int kEventLookFrames = 30;

  // --season was given.
  static bool Requested();
  // Before the main loop: the menu scene first, unlimited frames, the autopilot. False (with an
  // error) for unusable options.
  static bool Prepare();
  // Registers what the run needs at start-up (the driver is made when the menu scene opens).
  static void Register();

  void Update() override;
  void OnDestroy() override;

 private:
  enum class Phase { OpenCalendar, PressEvent, PressPlay, Playing, BackToCalendar, Done };
  Phase phase_ = Phase::OpenCalendar;
  int waitFrames_ = 0;
  int eventId_ = -1;
  int stageIndex_ = 0;
  bool resultShown_ = false;
  ControlTapper tapper_;
  // The loader seen while Play is tapped, and the one registered before.
  bool loading_ = false;
  bool watching_ = false;
  Seam<SeasonTournamentLayer::MatchLoader>::Handle registered_;

  bool OpenCalendar();
  void PressEvent();
  void PressPlay();
  void FinishMatch();
  void ReportResult();
  void ReportCalendar();
};
