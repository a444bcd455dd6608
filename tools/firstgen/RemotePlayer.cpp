/*
 * Turns the peer's messages into paddle and ball movement. Position messages and strokes only set
 * desiredPosition, and Update moves the paddle toward it frame by frame. StartServe begins a toss
 * that Update keeps looping until a stroke or the ball's removal clears isInServe. A stroke
 * message puts the ball where the peer struck it and then goes through the common stroke in
 * PlayerBase.
 */
#include "tools/firstgen/RemotePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "match/flight/ParabolicFlight.h"
#include "match/table/Table.h"
#include "multiplayer/network/MatchMessages.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/MatchController.h"

using engine::Quaternion;
using engine::Vector3;

namespace firstgen {

// Before a paddle exists, the target position stands in for it, so callers get a usable point
// either way.
Vector3 RemotePlayer::racketPos() const { return racket ? racket->position() : desiredPosition; }

void RemotePlayer::Init(int tag, int side, engine::Ref<MatchController> controller) {
  PlayerBase::Init(tag, side, controller);
  if (!racket) racket = engine::GameObject::Create("Paddle", transform())->transform();
  racket->SetRotation(Quaternion::AngleAxis(-70.0f, Vector3::forward()));
  racketY = Table::tabletopy + 0.125f;
  // The paddle starts centred at the end line of its own side: side 1 gives z = +halfLength, side
  // -1 gives -halfLength.
  desiredPosition = {0.0f, racketY, Table::halfLength * static_cast<float>(side)};
  racket->SetPosition(desiredPosition);
}

void RemotePlayer::SetPosition(const MRemotePosInfo& message) {
  Vector3 target = message.playerPosition;
  // The peer's paddle is shifted by the gap between the two phones' balls, the more the further
  // the local human's flight has run.
  const engine::Ref<PlayerBase> human = match ? match->GetPlayer(0) : engine::Ref<PlayerBase>();
  const Ball* b = match ? match->ball.get() : nullptr;
  // The correction applies only while the human's own shot is in play; at other times the peer's
  // position is taken as sent.
  if (b != nullptr && b->isBallInGame && human && b->flightPlan.playerThatHitBall == human) {
    const BallFlightPlan& plan = b->flightPlan;
    // The correction builds up until the plan's rebound stage or, when the plan has none, until
    // half of the total flight.
    const float until =
        plan.reboundStage != nullptr ? plan.GetDurationTillStage(plan.reboundStage) : 0.5f * plan.GetTotalDuration();
    // With until = 0.6 and a message flight time of 0.3, c is 0.5, so a gap of 0.2 in x moves the
    // target by 0.1. A zero duration applies the whole gap instead of dividing by it.
    const float c = until > 0.0f ? std::clamp(message.ballFlightTime / until, 0.0f, 1.0f) : 1.0f;
    const Vector3 gap = b->position() - message.ballPos;
    target.x += gap.x * c;
    target.z += gap.z * c;
  }
  // The height in the message is ignored: the paddle stays at the level fixed in Init.
  target.y = racketY;
  desiredPosition = target;
}

void RemotePlayer::StartServe(engine::Ref<Ball> incoming) {
  engine::Log::Info("Remote Start Serve");
  ball = incoming;
  if (!ball) return;
  ball->TakeBall();
  const Vector3 p = racketPos();
  const Vector3 start{std::clamp(p.x, -Table::halfwidth, Table::halfwidth), Table::tabletopy, p.z};
  ball->SetPosition(start);
  // Start and landing are the same point, so the toss goes straight up to 0.3 above the table and
  // back.
  serveFlight.Fire(start, ParabolicFlight::initialVelocityForSimpleCase(start, start, Table::tabletopy + 0.3f),
                   engine::Physics::gravity);
  isInServe = true;
  ++serves;
}

void RemotePlayer::ReceiveBall(engine::Ref<Ball> incoming) { ball = incoming; }

void RemotePlayer::BallRemovedFromGame() { PlayerBase::BallRemovedFromGame(); }

void RemotePlayer::HitBall(engine::Ref<Ball> incoming, const MHitBall& message) {
  ball = incoming;
  isInServe = false;
  if (!ball) return;
  // The ball must be moved before the common stroke runs, because that stroke reports the ball's
  // current position to the controller.
  ball->SetPosition(message.ballPosition);
  desiredPosition = {message.ballPosition.x, racketPos().y, message.ballPosition.z};
  ++strokes;
  PlayerBase::HitBall(message.landingPosition, message.heightAboveNet, message.timeToLand, message.spinx, message.spiny,
                      message.isServe, message.useNormalTime, message.airResistance, message.rebound,
                      message.racketTimeScale);
}

void RemotePlayer::Update() {
  if (!racket) return;
  const float dt = engine::Time::deltaTime();
  const Vector3 from = racket->position();
  // The step is a share of the remaining distance: at 60 frames a second it is a third, and from a
  // frame of 0.05 seconds up the paddle lands on the target.
  racket->SetPosition(Vector3::Lerp(from, desiredPosition, std::clamp(dt * racketSpeed, 0.0f, 1.0f)));
  const Ball* matchBall = match ? match->ball.get() : nullptr;
  const float ballX = matchBall != nullptr ? matchBall->position().x : racket->position().x;
  const float dx = ballX - racket->position().x;
  racket->SetRotation(Quaternion::Lerp(racket->rotation(), PaddleTilt(dx), 20.0f * dt));
  if (matchBall != nullptr && isInServe && ball) {
    // Twice the apex time is one full toss, and the time wraps around it: with a period of 0.8, t
    // = 0.9 becomes 0.1, so the ball keeps bouncing until the peer strikes.
    const float period = 2.0f * serveFlight.apexTime();
    float t = serveFlight.timeOfFlight + dt;
    if (period > 0.0f) t -= period * std::floor(t / period);
    serveFlight.timeOfFlight = t;
    // Only the height comes from the toss; x follows the paddle within the table's width and z is
    // held at the end line.
    ball->SetPosition({std::clamp(racket->position().x, -Table::halfwidth, Table::halfwidth), serveFlight.Position(t).y,
                       Table::halfLength * static_cast<float>(tableSide)});
  }
}

}  // namespace firstgen
