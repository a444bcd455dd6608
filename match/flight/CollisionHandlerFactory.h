#pragma once

#include "match/flight/CollisionHandlerBase.h"
#include "match/flight/FlightParams.h"

class CollisionHandlerFactory {
 public:
  enum class CollisionType : int { CollideWithTable = 0, CollideWithNet = 1 };

  // Null for an unknown type.
  static const CollisionHandlerBase* GetCollisionHandler(CollisionType type);
  // The state after a bounce; spin in revolutions per second on both sides.
  static FlightParams GetBallFlightParamsAfterBounce(CollisionType collisionType,
                                                     const FlightParams& paramsBeforeBounce, float mass,
                                                     float ballRadius);
};
