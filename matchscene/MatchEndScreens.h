#pragma once

#include "core/Seam.h"
#include "match/setup/MatchEndScreen.h"

class TableTennisMatchController;

// What a match shows at its end for its events delegate: the result dialog of the match's
// display (after the classic game type's statistics when asked), or the trainer's message, whose
// button goes back to the menu. The pause button hides.
class MatchEndScreens {
 public:
  static void Show(TableTennisMatchController& match, const MatchEndScreen& screen);

  // The seam told of each result dialog once it is on screen (the headless career reports it);
  // empty tells nobody.
  struct Shown : SeamCall<void(const MatchEndScreen&)> {
    using SeamCall::SeamCall;
  };
};
