#pragma once

#include "engine/math/Vector3.h"
#include "match/player/TableTennisPlayerBase.h"

// The online opponent's full-body player. So far only what the match intro takes over.
class TableTennisRemotePlayer : public TableTennisPlayerBase {
 public:
  engine::Vector3 serveOffsetPosition{-0.0964f, -0.0163f, 0.0f};  // the ball's local position in the serve hand
};
