#pragma once

#include "engine/math/Vector3.h"

// One racket shot as the racket-only and tutorial players report it.
struct HitBallParams {
  engine::Vector3 ballPosition;
  engine::Vector3 landingPosition;
  float heightAboveNet = 0;
  float timeToLand = 0;
  float spinx = 0;
  float spiny = 0;
  bool isServe = false;
  bool useNormalTime = false;
  float airResistance = 0;
  float rebound = 0;
  float racketTimeScale = 0;
};
