#pragma once

#include "engine/math/Vector3.h"
#include "match/player/TableTennisPlayerBase.h"
#include "progression/PlayerDB.h"

// The computer opponent of full-body matches. So far only what the match intro takes over.
class TableTennisAIPlayer : public TableTennisPlayerBase {
 public:
  PlayerDB::AiPlayerDefinition aiDefinition;  // index of its computer-player definition
  engine::Vector3 serveOffsetPosition;        // the ball's local position in the serve hand
};
