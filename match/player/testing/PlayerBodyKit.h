#pragma once

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyBipedIK.h"
#include "engine/math/Vector3.h"
#include "match/ball/PhysicsBall.h"
#include "match/flight/FlightParams.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/kinetic/KineticPlan.h"
#include "match/player/PlayerAnimationsController.h"
#include "match/player/PlayerTemplates.h"

namespace body_testing {

// A player's stroke lists and settings as the players' templates author them.
std::vector<PlayerAnimationsController::HitAnimationParams> AttackStrokes();
std::vector<PlayerAnimationsController::HitAnimationParams> BackStrokes();
void ConfigureController(PlayerAnimationsController& controller);

// A player object with its animation planner and one child, the body, as the players'
// templates build it (PlayerTemplates::BuildBody).
struct Body : PlayerTemplates::Body {
  engine::Vector3 position() const;
};
// Facing the net from the half of that side (-1: z < 0).
Body MakeBody(int side, engine::Vector3 position);

// A match ball whose flight the test fills.
engine::Ref<PhysicsBall> MakeBall();

// A shot from the other half that lands at `landing` on the receiver's half after `flightTime`
// seconds, from a launch point 0.3 m above the table beyond the net, with a spin. Without air:
// run under flight_testing::ScopedFlightConstants(flight_testing::Vacuum).
FlightParams ShotTo(int receiverSide, engine::Vector3 landing, float flightTime, engine::Vector3 spin = {});
// Records the shot into the ball's flight (up to four hops) and starts it at sequence time 0.
void Launch(PhysicsBall& ball, const FlightParams& launch, BallFlight& model);

}  // namespace body_testing
