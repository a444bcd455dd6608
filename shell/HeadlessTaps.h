#pragma once

#include "screens/ControlTapper.h"

// The taps the headless commands share: stepping a tapper on, the screens a start shows before
// the menu, and the versus intro of a match played on the autopilot.
class HeadlessTaps {
 public:
  // Runs the tapper's step a frame on: true once it is done. A step that failed stops the command
  // (its message on the log and the report, exit 3).
  static bool Step(ControlTapper& tapper);
  // Taps through what a start shows before the menu: the menu's intro, and for a new player the
  // look screen and the name screen after it (each left by its Back). True once none of them
  // is on top of a loaded menu; false while a tap runs or the menu loads.
  static bool PassStartScreens(ControlTapper& tapper);
  // Past the start screens, back to the main menu: the back key (Escape) while another screen is
  // on top. True once the main menu is on top.
  static bool BackToMainMenu(ControlTapper& tapper);
  // In a match scene of a run on the autopilot (GameScenes builds it in): the versus intro is
  // tapped through once its continue control shows, and the tutorial's last reminders are
  // confirmed by their Ok once read, as a player taps them.
  static void AddMatchTaps();
};
