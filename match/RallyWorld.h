#pragma once

#include "core/Singleton.h"
#include "match/ball/AnalyticFlightTrajectory.h"
#include "match/flight/FlightPool.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/NetCollisionHandler.h"
#include "match/flight/TableCollisionHandler.h"
#include "match/flight/TableIntersectionSearch.h"
#include "match/shot/FlightInitialConditionsSearch.h"

// The rally's algorithm objects and the scratch state they keep between calls, one set per
// engine lifetime. The world is a Singleton (kept in engine::Services, made whole on first use),
// so an engine reset drops every one of them with what they hold, and the next use makes a fresh
// set. Each class's instance() answers its member here (FlightSimulator::instance() is
// RallyWorld::instance().simulator) with one load and no lookup, so the hot loops may ask every
// time and nothing keeps a pointer that a reset could leave dangling. Main thread only.
class RallyWorld : public Singleton<RallyWorld> {
 public:
  // First, so that it goes last: the objects below may hold its flights.
  FlightPool pool;
  TableCollisionHandler tableCollision;
  NetCollisionHandler netCollision;
  FlightSimulator simulator;
  AnalyticFlightTrajectory analytic;
  TableIntersectionSearch tableIntersection;
  // Speeds up to 20 in 10 steps, height window up to 10, its own Magnus flight and a 0.1 s step.
  FlightInitialConditionsSearch search;

  ~RallyWorld();
  RallyWorld(const RallyWorld&) = delete;
  RallyWorld& operator=(const RallyWorld&) = delete;

 private:
  friend class Singleton<RallyWorld>;
  // Pre-warms the pool and sets the search up.
  RallyWorld();
};
