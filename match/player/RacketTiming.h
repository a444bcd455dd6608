#pragma once

class FlightSequence;

// The game time scale the racket players set after a stroke, so that the ball reaches its last
// stage about the simulated ping later (the human) or earlier (the computer). t is the time from
// the sequence's start to its last stage. A flight of one stage (t = 0), a time that is not
// positive and a paused engine (time scale 0) keep the scale at 1: no division by zero.
namespace racket_timing {

// t / (t + ping / engine time scale).
float HumanTimescale(const FlightSequence& sequence, float pingMilliseconds);
// ping / engine time scale / t + 1.
float ComputerTimescale(const FlightSequence& sequence, float pingMilliseconds);

}  // namespace racket_timing
