#pragma once

#include "engine/math/Vector3.h"

// What the in-match messages need of the online match: the mirror from the peer's world into the
// local one. The peers see the table from opposite ends, so a point of the peer's world is the
// local point turned half a turn about the vertical axis through the table's centre; velocities,
// spins and swipe gestures are mirrored the same way.
struct MultiplayerMatchController {
  static engine::Vector3 RemoteToLocalPos(engine::Vector3 v) { return {-v.x, v.y, -v.z}; }
};
