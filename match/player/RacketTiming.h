#pragma once

#include "engine/math/Vector3.h"

class FlightSequence;
class GravityBallFlight;
class PhysicsBall;

// The game time scale the racket players set after a stroke, so that the ball reaches its last
// stage about the simulated ping later (the human) or earlier (the computer). t is the time from
// the sequence's start to its last stage. A flight of one stage (t = 0), a time that is not
// positive and a paused engine (time scale 0) keep the scale at 1: no division by zero.
namespace racket_timing {

// t / (t + ping / engine time scale).
float HumanTimescale(const FlightSequence& sequence, float pingMilliseconds);
// ping / engine time scale / t + 1.
float ComputerTimescale(const FlightSequence& sequence, float pingMilliseconds);

// The racket players' serve toss: the ball on the table top under the racket (kept over the
// table's width), kinematic, and the flight that bounces it 0.3 m up on the spot.
void TossServeBall(PhysicsBall& ball, engine::Vector3 racketPosition, GravityBallFlight& serveFlight);

}  // namespace racket_timing
