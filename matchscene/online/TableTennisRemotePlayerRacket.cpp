/*
 * Turns the peer's messages into motion of a racket and replays of its shots. Messages only set a
 * target in desiredPosition; Update eases the racket there frame by frame, so Init must have run
 * first, as Update does nothing without a racket. The ball reference and isInServe are the shared
 * state: StartServe sets both, Update then tilts the racket towards the ball and bounces it while
 * the serve lasts, and a launched shot in HitBall clears both.
 */
#include "matchscene/online/TableTennisRemotePlayerRacket.h"

#include <algorithm>
#include <cmath>

#include "core/ZbDebug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "match/ball/AnalyticFlightTrajectory.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/controller/MatchDisplay.h"
#include "match/flight/HitBallParams.h"
#include "match/player/BallStrike.h"
#include "match/player/RacketTiming.h"
#include "match/table/Table.h"
#include "multiplayer/match/MultiplayerMatchController.h"
#include "multiplayer/network/MatchMessages.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
void NotForThisPlayer() { ZbDebug::DebugLog("Not implemented for this player"); }
}  // namespace

// The base Init runs first because the start position below is worked out from the member
// tableSide. A racket that is already set is kept, and only its rotation and position are reset.
void TableTennisRemotePlayerRacket::Init(int newTeamTag, int newTableSide, engine::Ref<MatchControllerInterface> m,
                                         bool always) {
  TableTennisPlayerBase::Init(newTeamTag, newTableSide, m, always);
  if (!racket) racket = engine::GameObject::Create("Racket", transform())->transform();
  racket->SetRotation(Quaternion::AngleAxis(kRacketRoll, Vector3::forward()));
  racketY = Table::tabletopy + 0.125f;
  desiredPosition = {0.0f, racketY, Table::halfLength * static_cast<float>(tableSide)};
  racket->SetPosition(desiredPosition);
}

// Both positions in the message are in the peer's view, so they are converted to local space
// before being compared with local objects.
void TableTennisRemotePlayerRacket::SetPosition(const MRemotePosInfo& msg) {
  const Vector3 p = MultiplayerMatchController::RemoteToLocalPos(msg.playerPosition);
  const Vector3 b = MultiplayerMatchController::RemoteToLocalPos(msg.ballPos);
  desiredPosition = p;
  MatchControllerInterface* m = matchInterface();
  const engine::Ref<TableTennisPlayerBase> local =
      m != nullptr ? m->GetPlayer(0) : engine::Ref<TableTennisPlayerBase>();
  const PhysicsBall* own = ball ? ball.get() : nullptr;
  // The shift applies only while a ball in play was last hit by player 0; otherwise the racket
  // goes to the converted position as it stands.
  if (own != nullptr && own->isBallInGame() && local && own->playerThatHitBall() == local) {
    const FlightSequence& seq = own->flightSequence;
    const auto* stage = seq.GetStageThatStartsFromTableSide(static_cast<float>(tableSide));
    const float t = stage != nullptr ? seq.GetTimeToStage(stage) : seq.flightDuration() * 0.5f;
    // The share of the flight towards this side that has passed, so the correction grows from
    // nothing to full. With 0.3 s flown of 0.6 s, c is 0.5; if the local ball is at x 0.4 and the
    // peer's at 0.2, the racket is shifted by 0.1. A flight with no time to this side takes the
    // full shift.
    const float c = t > 0.0f ? std::clamp(seq.flightTime / t, 0.0f, 1.0f) : 1.0f;
    const Vector3 shift = (own->position() - b) * c;
    desiredPosition.x = p.x + shift.x;
    desiredPosition.z = p.z + shift.z;
  }
  // The height always comes from racketY, whatever the message holds.
  desiredPosition.y = racketY;
}

// A ball that is not a PhysicsBall leaves the reference null, and the serve does not start.
void TableTennisRemotePlayerRacket::StartServe(MatchBall& matchBall) {
  ZbDebug::DebugLog("Remote Start Serve");
  ball = engine::Ref<PhysicsBall>(dynamic_cast<PhysicsBall*>(&matchBall));
  if (!ball) return;
  const Vector3 r = racket ? racket->position() : desiredPosition;
  racket_timing::TossServeBall(*ball, r, serveFlight);
  isInServe = true;
}

void TableTennisRemotePlayerRacket::ReceiveBall(MatchBall& matchBall) {
  ball = engine::Ref<PhysicsBall>(dynamic_cast<PhysicsBall*>(&matchBall));
  if (ball) ball->SetKinematic(true);
}

void TableTennisRemotePlayerRacket::BallRemovedFromGame() {
  ball = {};
  isInServe = false;
}

void TableTennisRemotePlayerRacket::HitBall(MatchBall& matchBall, const MHitBall& msg) {
  ball = engine::Ref<PhysicsBall>(dynamic_cast<PhysicsBall*>(&matchBall));
  const float height = racket ? racket->position().y : racketY;
  // Only x and z follow the shot; the racket keeps its present height.
  desiredPosition = {msg.ballPosition.x, height, msg.ballPosition.z};
  if (!ball) return;
  PhysicsBall& b = *ball;
  const bool wasServe = isInServe;
  // The serve ends before the launch, so Update no longer moves the ball along the toss.
  isInServe = false;
  b.SetPosition(msg.ballPosition);
  HitBallParams shot;
  shot.ballPosition = msg.ballPosition;
  shot.landingPosition = msg.landingPosition;
  shot.heightAboveNet = msg.heightAboveNet;
  shot.timeToLand = msg.timeToLand;
  shot.spinx = msg.spinx;
  shot.spiny = msg.spiny;
  shot.isServe = msg.isServe;
  shot.useNormalTime = msg.useNormalTime;
  shot.airResistance = msg.airResistance;
  shot.rebound = msg.rebound;
  shot.racketTimeScale = msg.racketTimeScale;
  // The values come from the network, so they are checked before they reach the flight. A refused
  // shot restores the serve state, and a serve ball goes on bouncing until another shot comes.
  if (!AnalyticFlightTrajectory::AcceptsPeerShot(shot)) {
    isInServe = wasServe;
    return;
  }
  const BallStrike strike(*this, b, msg.isServe);
  if (!strike.LaunchRacketShot(rally().analytic, serveFlight, shot)) return;
  // Once the shot is launched the racket lets go of the ball, so Update stops tilting towards it.
  ball = {};
  HitBallParams reported = shot;
  // The report carries the ball's position after the launch, not the one from the message.
  reported.ballPosition = b.position();
  strike.Report(reported);
  if (MatchDisplay* shown = display()) shown->SetBallFollowerFire(false);
}

// The avatar messages have no effect on this racket beyond a log line; this one returns default
// flight values.
HitBallParamsPhysicsFlight TableTennisRemotePlayerRacket::HitBall(MatchBall& /*ball*/, const MHitBallAvatar& /*msg*/) {
  NotForThisPlayer();
  return {};
}

void TableTennisRemotePlayerRacket::SwipeToHit(const MStartSwipe& /*swipe*/, MatchBall& /*ball*/) {
  NotForThisPlayer();
}

void TableTennisRemotePlayerRacket::DoStartServe(const MStartServeToss& /*serveToss*/) { NotForThisPlayer(); }

// Needs a ball, which Update checks before calling. One period is the rise and fall of the toss,
// and the time wraps round it: with a period of 1.0 s, 0.95 s plus a 0.1 s frame becomes 0.05 s. A
// toss with no rise stays at time zero, which also keeps fmod from dividing by zero.
void TableTennisRemotePlayerRacket::UpdateServeBall() {
  const float period = 2.0f * serveFlight.apexTime();
  serveFlight.flightTime =
      period > 0.0f ? std::clamp(std::fmod(serveFlight.flightTime + engine::Time::deltaTime(), period), 0.0f, period)
                    : 0.0f;
  const Vector3 r = racket ? racket->position() : desiredPosition;
  // The ball follows the racket sideways but not past the table's edges, stays at this side's end
  // line, and takes only its height from the toss.
  ball->SetPosition({std::clamp(r.x, -Table::halfwidth, Table::halfwidth), serveFlight.Position().y,
                     Table::halfLength * static_cast<float>(tableSide)});
}

void TableTennisRemotePlayerRacket::Update() {
  if (!racket) return;
  const float dt = engine::Time::deltaTime();
  const Vector3 now = racket->position();
  // The clamp prevents overshoot on slow frames. At racketSpeed 20, a 0.02 s frame closes 0.4 of
  // the gap, and one of 0.05 s or more closes all of it.
  racket->SetPosition(now + (desiredPosition - now) * std::clamp(dt * racketSpeed, 0.0f, 1.0f));
  if (ball) {
    const float dx = ball->position().x - racket->position().x;
    const float s = dx >= 0.0f ? 1.0f : -1.0f;
    // The tilt leans to the ball's side and is full once the ball is a quarter of the table's half
    // width away; at an eighth it is 35 degrees.
    const float angle = kRacketRoll * s * std::min(1.0f, std::fabs(dx) * 4.0f / Table::halfwidth);
    racket->SetRotation(Quaternion::Lerp(racket->rotation(), Quaternion::AngleAxis(angle, Vector3::forward()),
                                         std::min(dt * 20.0f, 1.0f)));
    if (isInServe) UpdateServeBall();
  }
}
