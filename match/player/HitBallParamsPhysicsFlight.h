#pragma once

#include "engine/math/Vector3.h"
#include "match/ball/HitParameters.h"
#include "match/flight/FlightParams.h"

// The hitter's move after a stroke.
struct MovePlanParams {
  engine::Vector3 startPosition;
  engine::Vector3 desiredPosition;
  float timeToGetToPosition = 0;
  float hitFlightTime = 0;
};

// One stroke as a player reports it to the match.
struct HitBallParamsPhysicsFlight {
  FlightParams initFlightParams;  // launch state
  HitParameters hitParams;        // the shot record stamped on the ball
  float hitTiming = 0;            // seconds against the perfect moment, negative when early
  float maxTiming = 0;            // time the ball had until the hit
  MovePlanParams movePlan;
  float simDeltaTime = 0;
  bool isServe = false;
  int hitType = 0;  // a HitParamsDB::HitType value
  float power = 0;
  float quality = 0;
  bool missWide = false;  // the aim lies beside the table
  float skillDifference = 0;
  bool shouldMissShot = false;
};
