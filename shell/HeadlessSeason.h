#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

// The game command's headless season: `--season` plays the active event's next match as a player
// does (the menu's Seasons entry, the calendar's event button, the event screen's Play, the match
// on the autopilot, its result screen's continue, back to the calendar). It reports "Season result:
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

 private:
  enum class Phase { OpenCalendar, PressEvent, PressPlay, Playing, BackToCalendar, Done };
  Phase phase_ = Phase::OpenCalendar;
  int waitFrames_ = 0;
  int eventId_ = -1;
  int stageIndex_ = 0;
  bool resultShown_ = false;

  bool OpenCalendar();
  void PressEvent();
  void PressPlay();
  void FinishMatch();
  void ReportResult();
  void ReportCalendar();
};
