#pragma once

#include "match/ball/AnalyticFlightTrajectory.h"
#include "match/flight/FlightPool.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/NetCollisionHandler.h"
#include "match/flight/TableCollisionHandler.h"
#include "match/flight/TableIntersectionSearch.h"
#include "match/shot/FlightInitialConditionsSearch.h"

// The rally's algorithm objects and the scratch state they keep between calls (the pool's
// flights, the simulator's end-condition list, the search's memo and counters). A match owns
// one (MatchControllerInterface::rally) and hands it to its ball, its players and its game type;
// a tool or a test that plays without a match makes its own. Nothing here is process-wide: a
// second match starts with a fresh context and never sees the first one's. The ball keeps a
// share of its context, since the flights in its sequence are the pool's. Main thread only.
class RallyContext {
 public:
  // Pre-warms the pool and sets the search up.
  RallyContext();
  ~RallyContext();
  RallyContext(const RallyContext&) = delete;
  RallyContext& operator=(const RallyContext&) = delete;

  // First, so that it goes last: the objects below may hold its flights.
  FlightPool pool;
  TableCollisionHandler tableCollision;
  NetCollisionHandler netCollision;
  // Records into the pool's flights and bounces with the two handlers above.
  FlightSimulator simulator{pool, tableCollision, netCollision};
  // The racket-only players' flights, from the pool.
  AnalyticFlightTrajectory analytic{pool};
  TableIntersectionSearch tableIntersection;
  // The players' launch search: speeds up to 20 in 10 steps, height window up to 10, its own
  // Magnus flight and a 0.1 s step.
  FlightInitialConditionsSearch search;
};
