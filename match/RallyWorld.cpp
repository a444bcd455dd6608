/*
 * Sets up the one RallyWorld and answers each algorithm class's instance() with that world's
 * member. The first call of any accessor therefore makes the whole set, with the pool filled and
 * the search configured, not just the object asked for. A reference got here dies with the world
 * at an engine reset.
 */
#include "match/RallyWorld.h"

#include <memory>

#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"

RallyWorld::RallyWorld() {
  pool.Init();
  search.velocityMagnitudeBoundaries.max = 20.0f;
  search.velocityMagnitudeBoundaries.steps = 10;
  search.heightBoundaries.max = 10.0f;
  // The search owns this flight; it does not come from the pool.
  search.SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
  search.symDeltaTime = 0.1f;
}

RallyWorld::~RallyWorld() = default;

// The accessors of the rally's algorithms, all into the one world.

FlightPool& FlightPool::instance() { return RallyWorld::instance().pool; }

TableCollisionHandler& TableCollisionHandler::instance() { return RallyWorld::instance().tableCollision; }

NetCollisionHandler& NetCollisionHandler::instance() { return RallyWorld::instance().netCollision; }

FlightSimulator& FlightSimulator::instance() { return RallyWorld::instance().simulator; }

AnalyticFlightTrajectory& AnalyticFlightTrajectory::instance() { return RallyWorld::instance().analytic; }

TableIntersectionSearch& TableIntersectionSearch::instance() { return RallyWorld::instance().tableIntersection; }

FlightInitialConditionsSearch& FlightInitialConditionsSearch::instance() { return RallyWorld::instance().search; }
