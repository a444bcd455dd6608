#pragma once

#include "match/setup/MatchEventsDelegate.h"

// The first start's tutorial match: when its last step is done the tutorial is marked shown in
// the saved player and the game goes to the menu.
class FirstStartTutorial : public MatchEventsDelegate {
 public:
  // Frames a run whose frame limit was lifted for the tutorial goes on for in the menu after it.
  static constexpr int kFramesAfterTutorial = 600;

  // Before the main loop, for the plain game command (no --scene, no --match): the headless run
  // has no touches, so the local player plays on its autopilot (unless it is turned off); and on
  // a data folder without a saved player, with no --frames given and the autopilot on, the frame
  // limit gives way to the tutorial, and the run ends kFramesAfterTutorial frames after it.
  static void PrepareRun();
  // Whether PrepareRun lifted the frame limit.
  static bool frameLimitLifted();

  void StartMatch(MatchControllerInterface& /*match*/) override {}
  std::optional<MatchEndScreen> MatchComplete(MatchControllerInterface& match) override;
};
