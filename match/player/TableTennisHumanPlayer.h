#pragma once

#include "engine/math/Vector3.h"
#include "match/player/TableTennisPlayerBase.h"

// The local, touch-controlled full-body player. So far only what the match intro takes over.
class TableTennisHumanPlayer : public TableTennisPlayerBase {
 public:
  engine::Vector3 serveOffsetPosition;  // the ball's local position in the serve hand
};
