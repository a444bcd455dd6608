#pragma once

#include <optional>
#include <string>

#include "match/setup/MultiplayerRoomType.h"

// The game command's headless online side: `--online=<room>` (a room type's name or number) plays
// one side of a ranked online match through the room server of `--room-server`, with the player
// id the back end of `--backend-url` gives the data folder's install. It starts in the menu and
// reaches the lobby by taps as a player does: the start screens, the menu's online tab, the first
// visit's welcome, the room's card, which opens the ranked lobby's screen; its search runs the
// intro exchange and loads the match. The match then plays with the local player on its autopilot, `--points` (11) to
// win its one game (both sides must give the same), and
// `--rematches` (0) rematches are accepted. It prints the lobby's steps, one line per point, the
// final score and winner and the settlement, and quits with success once the match and its
// rematches have ended, whichever side won; 3 when the lobby or the match cannot go on.
// `--friends=create` meets through the friends lobby instead (the training room's card, With
// Friends, Create Match), printing the match number (the player id), and `--friends=NUMBER` joins
// that match (Join Match, the number typed into its field through the platform's keyboard, Join).
//
// Frames run at the pace of the wall clock (the two sides' clocks must agree), at --fps (60).
// The log (--verbose) has each in-play event's send and receipt with its monotonic-clock stamp
// ("Online traffic: sent kind K at NS"), and at each match's end its position messages each way
// and its in-play frames' work ("Online traffic: ...", "Online frames: ...").
class HeadlessOnlineMatch {
 public:
  struct Options {
    MultiplayerRoomType room = MultiplayerRoomType::PeeWee;
    int points = 11;
    int rematches = 0;
    std::string friends;  // the friends lobby: "create", or the match number to join
  };

  // --online was given.
  static bool Requested();
  // Empty, with an error line, when an option is not usable.
  static std::optional<Options> ReadOptions();
  static std::optional<MultiplayerRoomType> ParseRoom(const std::string& text);
  // Before the main loop: the menu scene first, no frame limit, the autopilot on. False for
  // unusable options.
  static bool Prepare();
  // The run starts when the menu scene first loads.
  static void Register();
};
