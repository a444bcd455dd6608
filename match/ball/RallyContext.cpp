/*
 * Fills the flight pool, then gives the launch search its limits, a coarse time step and a flight
 * model that the search itself owns.
 */
#include "match/ball/RallyContext.h"

#include <memory>

#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"

RallyContext::RallyContext() {
  pool.Init();
  search.velocityMagnitudeBoundaries.max = 20.0f;
  search.velocityMagnitudeBoundaries.steps = 10;
  search.heightBoundaries.max = 10.0f;
  search.SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
  search.symDeltaTime = 0.1f;
}

RallyContext::~RallyContext() = default;
