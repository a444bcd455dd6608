#pragma once

#include "match/flight/CollisionHandlerBase.h"
#include "match/flight/FlightParams.h"

// The bounce of a flight's state on a surface, in the flights' units: the handler works in
// radians per second with right-handed spin, the flights in revolutions per second with the z
// component negated.
class CollisionHandlerFactory {
 public:
  // The state after a bounce off `handler`'s surface; spin in revolutions per second on both sides.
  static FlightParams GetBallFlightParamsAfterBounce(const CollisionHandlerBase& handler,
                                                     const FlightParams& paramsBeforeBounce, float mass,
                                                     float ballRadius);
};
