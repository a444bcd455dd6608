#pragma once

#include <string>

// The game command's headless racket link: `--racket-link=game|racket` opens the racket
// demonstration scene "ServerDetectionDemo" in one role and plays it through as a person would.
// The game side offers itself on the local link and waits for a controller, takes its
// calibration and prints the racket's pose as the samples turn it; it quits with 0 two seconds
// after the samples stop. The racket side searches, connects to the first game phone it lists,
// sends the calibration sample with the synthetic attitude at its first pose, then streams the
// attitude script of `--attitude` ("t:x,y,z;..", seconds and Euler degrees; a quarter turn about
// y by default) and quits with 0 a second after its last pose. Both print discovery and
// connection; either quits with 3 when the link cannot go on (no free port, nothing found or
// connected within 30 s). `--lan-address` and `--lan-broadcast` set the link's addresses.
//
// Frames run at the pace of the wall clock, at --fps (60).
class HeadlessRacketLink {
 public:
  static constexpr const char* kDefaultScript = "0:0,0,0;1:0,0,0;3:0,90,0;5:0,90,0";
  static constexpr int kStuckExitCode = 3;

  static bool Requested();
  // Before the main loop: the demonstration scene first, no frame limit. False (with an error)
  // for unusable options.
  static bool Prepare();
  static void Register();
  // --lan-address and --lan-broadcast, when given, are IPv4 addresses, and --attitude comes with
  // --racket-link; false with an error.
  static bool LanOptionsValid();
};
