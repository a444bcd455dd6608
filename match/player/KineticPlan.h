#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "match/flight/FlightSequence.h"

class TableTennisMatchController;

// The queue of body animations of a full-body player, on the body object. Only the records the
// match passes around exist so far.
class KineticPlan : public engine::Component {
 public:
  // Where the body stands and faces, and after how many seconds.
  struct TransformState {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity();
    float duration = 0;
  };

  // A chain of move animations that brings the body to a target.
  struct AnimSearchSolution;

  // Result of a search along the ball's flight for the moment a stroke's racket meets the ball.
  struct HitPoint {
    FlightSequence::FlightPlanStage* stage = nullptr;  // the searched stage, owned by the ball's flight
    float maxTime = 0;                                 // stage time of the chosen hit
    float minReachFlightTime = 0;
    engine::Vector3 minReachPosition;
    float maxReachFlightTime = 0;
    engine::Vector3 maxReachPosition;
    engine::Vector3 maxPosition;  // the ball at the chosen hit
    bool foundHitPosition = false;
    engine::Vector3 hitAnimationStartPosition;  // where the body stands, on the ground, as the stroke starts
    float speedToPosition = 0;                  // m/s; 0 when a lunge suffices
    float flightTimeWhenHit = 0;                // sequence time of the hit
    float minApproachOptional = 0;
  };

  engine::Ref<TableTennisMatchController> match;
};
