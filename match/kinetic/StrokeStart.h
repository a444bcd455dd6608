#pragma once

#include <string>

#include "engine/math/Vector3.h"

// The start of a stroke played on another device, as the body replays it.
struct StrokeStart {
  // Where the remote body walks before the stroke.
  engine::Vector3 player1Position;
  // The name of the stroke's hit animation.
  std::string hitName;
  // The ball's flight-sequence time at the hit.
  float timeOfhit = 0.0f;
  bool useDesiredEndPosition = false;
  engine::Vector3 desiredEndPosition;
  // Where the racket meets the ball.
  engine::Vector3 hitPoint;
};
