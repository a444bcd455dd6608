#pragma once

#include <string>

#include "engine/math/Vector3.h"

// The swing a swipe queued, as the human player reports it to the match.
struct SwipeToHitParams {
  std::string hitName;  // animator state of the queued stroke
  float timeOfHit = 0;  // the stroke's flightTimeWhenHit
  bool useDesiredEndPosition = false;
  engine::Vector3 desiredEndPosition;
  engine::Vector3 playerMoveEndPos;  // where the body's move ends
  int hitType = 0;                   // a HitParamsDB::HitType value
  engine::Vector3 hitPoint;
  bool isBallNull = false;  // swung without a ball
  engine::Vector3 ballNullSwipeGesture;
  bool isChosenHitPlanNull = false;  // no hit plan could reach the ball
};
