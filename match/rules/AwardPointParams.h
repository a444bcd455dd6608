#pragma once

#include "engine/Ref.h"

class TableTennisPlayerBase;

// The outcome of one point.
struct AwardPointParams {
  engine::Ref<TableTennisPlayerBase> playerThatWonPoint;  // empty when nobody won the point
  bool isSetWon = false;                                  // the point ended a game
  bool isTimeOut = false;                                 // given for a serve time-out
  bool isDisconnect = false;                              // given after a disconnect
};
