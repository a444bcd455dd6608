/*
 * Drives a computer opponent that consists of a racket sliding over its half. Two motions are
 * summed each frame: a base move, which eases racketPosition towards a target, and a swing offset,
 * which a coroutine writes to additionalMove. Strokes hang on their completion callbacks: a serve
 * moves to its spot, swings and then hits, while a return hits when its move ends. HitBall
 * launches the shot and starts the drift back. Random draws from the AI definition, shifted by the
 * score difference, decide speed, aim and strength.
 */
#include "tools/firstgen/AiPlayer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "match/flight/ParabolicFlight.h"
#include "match/player/RacketSettings.h"
#include "match/table/Table.h"
#include "presentation/hud/AiTestButton.h"
#include "presentation/hud/MatchUI.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/FirstGenerationSettings.h"
#include "tools/firstgen/MatchController.h"
#include "tools/firstgen/SingleTableTennis.h"

using engine::Quaternion;
using engine::Vector3;

namespace firstgen {

namespace {
// The racket's greatest tilt about the z axis, in degrees.
constexpr float kRoll = 70.0f;
// The move speed draw is kept positive, so a move always ends and a serve always comes.
constexpr float kMinMoveSpeed = 0.1f;
}  // namespace

// Falls back to index 0 without the test button, and to the member fallback_ when no definition is
// found, so callers always get a usable reference.
const AiPlayerDefinition& AiPlayer::ai() const {
  int index = 0;
  if (match && match->ui && match->ui->aiTestButton) index = match->ui->aiTestButton->playerDefinitionIndex;
  const std::shared_ptr<AiPlayerDefinitions> definitions = FirstGenerationSettings::AiDefinitions();
  const AiPlayerDefinition* d = definitions ? definitions->GetDefinition(index) : nullptr;
  return d != nullptr ? *d : fallback_;
}

float AiPlayer::scoreDifference() const {
  return match && match->gameType ? static_cast<float>(match->gameType->GetScoreDifference(teamTag)) : 0.0f;
}

Vector3 AiPlayer::RacketNow() const { return racket ? racket->position() : racketPosition; }

// The racket starts a quarter of a half-length behind the end line. racketPosition is read back
// from the transform, so that a racket supplied by the template keeps its place until the first
// move.
void AiPlayer::Init(int tag, int side, engine::Ref<MatchController> controller) {
  PlayerBase::Init(tag, side, controller);
  if (!racket) {
    racket = engine::GameObject::Create("Racket", transform())->transform();
    racket->SetPosition({0.0f, Table::tabletopy + 0.2f, 1.25f * Table::halfLength * static_cast<float>(side)});
  }
  racket->SetRotation(Quaternion::AngleAxis(kRoll, Vector3::forward()));
  racketY = Table::tabletopy + 0.2f;
  racketPosition = racket->position();
}

// Draws a speed and tires it as the rally goes on. With tiredSpeedMult 0.6 and the shot count
// halfway through the tired range, the factor is 1 + 0.5 * (0.6 - 1) = 0.8.
float AiPlayer::GetNewMoveSpeed() const {
  const AiPlayerDefinition& d = ai();
  float s = d.moveSpeed.Random(scoreDifference());
  if (match && match->ball && match->ball->isBallInGame && match->gameType) {
    const float shots = static_cast<float>(match->gameType->numShotsInPoint);
    const float f = std::clamp(d.tiredNumShotsRange.InverseLerp(shots), 0.0f, 1.0f);
    s *= 1.0f + f * (d.tiredSpeedMult - 1.0f);
  }
  // Callers divide by this speed, so a draw that is not finite or too small becomes the minimum.
  return std::isfinite(s) ? std::max(s, kMinMoveSpeed) : kMinMoveSpeed;
}

// Replaces any move under way, whose callback is then dropped without being called. The new move
// starts from where the racket is now.
void AiPlayer::MoveTo(Vector3 pos, float duration, OnMoveComplete done) {
  startMovePos = RacketNow();
  endMovePos = pos;
  moveTime = 0.0f;
  moveDuration = duration;
  moving = true;
  onMoveComplete = std::move(done);
}

// moveSpeed must be positive. A target at the present place gives a duration of zero, and the move
// ends at the next UpdateMove.
void AiPlayer::MoveToWithSpeed(Vector3 pos, float moveSpeed, OnMoveComplete done) {
  MoveTo(pos, (pos - RacketNow()).magnitude() / moveSpeed, std::move(done));
}

void AiPlayer::UpdateMove() {
  if (!moving) return;
  moveTime += engine::Time::deltaTime();
  float f = 1.0f;
  if (moveDuration > 0.0f) {
    const float x = std::clamp(moveTime / moveDuration, 0.0f, 1.0f);
    // Smoothstep: slow at both ends. A quarter of the time covers 0.0625 * 2.5 = 0.156 of the way,
    // half the time covers half.
    f = x * x * (3.0f - 2.0f * x);
  }
  racketPosition = startMovePos + (endMovePos - startMovePos) * f;
  if (moveTime >= moveDuration) {
    // The move is closed and its callback taken out before the call, because the callback may
    // start a new move: a return's HitBall does so through PrepareForReturn. Clearing afterwards
    // would wipe that move.
    moving = false;
    OnMoveComplete done = std::move(onMoveComplete);
    onMoveComplete = nullptr;
    if (done) done();
  }
}

// Swings the offset from start to end in durationBack and to start again in durationFwd, then
// calls done. It writes only additionalMove; Update adds that to the base position, so a swing can
// run during a move.
engine::Routine AiPlayer::DoAdditionalMove(Vector3 start, Vector3 end, float delay, float durationBack,
                                           float durationFwd, OnMoveComplete done) {
  if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
  additionalMove = Vector3::zero();
  float clock = 0.0f;
  while (clock < durationBack) {
    clock += engine::Time::deltaTime();
    additionalMove = start + (end - start) * std::clamp(clock / durationBack, 0.0f, 1.0f);
    co_await engine::NextFrame{};
  }
  clock = 0.0f;
  while (clock < durationFwd) {
    clock += engine::Time::deltaTime();
    additionalMove = end + (start - end) * std::clamp(clock / durationFwd, 0.0f, 1.0f);
    co_await engine::NextFrame{};
  }
  if (done) done();
}

// UpdateMove has to run before the transform is written, as it sets racketPosition and its
// callback may strike the ball.
void AiPlayer::Update() {
  const float dt = engine::Time::deltaTime();
  if (isInServe && ball) {
    // Twice the apex time is one full bob, up and down. The time wraps at that period, so the ball
    // keeps bobbing until the serve: with a period of 0.5 s, 0.52 becomes 0.02.
    const float period = 2.0f * serveFlight.apexTime();
    float t = serveFlight.timeOfFlight + dt;
    if (period > 0.0f) t = std::clamp(t - period * std::floor(t / period), 0.0f, period);
    serveFlight.timeOfFlight = t;
    const Vector3 r = RacketNow();
    // Only the height comes from the bobbing flight. The ball follows the racket sideways within
    // the table's width and stays at the end line.
    ball->SetPosition({std::clamp(r.x, -Table::halfwidth, Table::halfwidth), serveFlight.Position(t).y,
                       Table::halfLength * static_cast<float>(tableSide)});
  }
  if (racket) {
    const float ballX = match && match->ball ? match->ball->position().x : racket->position().x;
    const float dx = ballX - racket->position().x;
    // Full tilt is reached once the ball is a quarter of the table's half-width to the side.
    const float f = std::clamp(4.0f * std::fabs(dx) / Table::halfwidth, 0.0f, 1.0f);
    const Quaternion target = Quaternion::AngleAxis(-kRoll * f * SignZeroPositive(dx), Vector3::forward());
    // Closes a share of the remaining angle each frame, a third at 60 frames per second. The cap
    // keeps a long frame from overshooting.
    racket->SetRotation(Quaternion::Lerp(racket->rotation(), target, std::min(20.0f * dt, 1.0f)));
  }
  UpdateMove();
  if (racket) racket->SetPosition(racketPosition + additionalMove);
}

// Turns one strength draw u into a whole shot: depth, clearance, spin and time are all read at u,
// so they rise and fall together. The values read first come from the racket itself and are
// replaced when it has range settings. ballPos affects the aim and, with ranges, the landing time;
// it is not stored in the result.
AiPlayer::AIHitBallParams AiPlayer::GetHitBallParams(Vector3 ballPos) const {
  AIHitBallParams result;
  const AiPlayerDefinition& d = ai();
  const float diff = scoreDifference();
  const float side = static_cast<float>(tableSide);
  const float u = d.shotSpeed.Random(diff);
  const RacketSettings::Racket* found = RacketSettings::CurrentRacket();
  const RacketSettings::Racket racketDef = found != nullptr ? *found : RacketSettings::Racket{};
  float depth = racketDef.zLandingPosRange.Lerp(u);
  float clearance = racketDef.heightOverNet.Lerp(u);
  float topspin = racketDef.downSpin.Lerp(u);
  float time = racketDef.ballVelocityRange.Lerp(u);
  const float a = d.aimRange.Random();
  const float q = std::clamp(d.aim.Random(diff), 0.0f, 1.0f);
  // q chooses between the ball's side and the other one: 0 keeps the landing point on the ball's
  // side, 0.5 puts it on the centre line and 1 mirrors it. With a = 0.8, q = 0.25 and a ball at
  // positive x, it lands at 0.4 of the half-width.
  const float x = Table::halfwidth * a * SignZeroPositive(ballPos.x) * (1.0f - 2.0f * q);
  HitBallParams& h = result.hitBallParams;
  // The check for empty ranges protects the back() below.
  if (racketDef.type == RacketSettings::SettingsType::RangeSettings && !racketDef.ranges.empty()) {
    result.usedSpeed = u * racketDef.ranges.back().fingerSpeedRange.max;
    const RacketSettings::RacketRangeSettings& range = *racketDef.GetSettingsForRange(result.usedSpeed);
    depth = range.zLandingPosRange.Lerp(u);
    clearance = range.heightOverNet.Lerp(u);
    topspin = range.downSpin.Lerp(u);
    // -side puts the point on the opponent's half. It has to be set before GetTimeToLand, which
    // takes it.
    h.landingPosition = {x, Table::tabletopy, depth * Table::halfLength * -side};
    time = range.GetTimeToLand(u, h.landingPosition, ballPos);
    h.useNormalTime = range.useNormalTime;
    const float k = std::clamp(d.spinx.Random(diff), 0.0f, 1.0f);
    h.spinx = range.spin * k;
    // A separate draw picks the sign, so the spin can go either way at the same strength.
    if (engine::Random::Range(0, 100) < 50) h.spinx = -h.spinx;
    h.airResistance = range.airResistance;
    h.rebound = range.rebound;
  } else {
    result.usedSpeed = u * racketDef.fingerSpeedRange.max;
    h.landingPosition = {x, Table::tabletopy, depth * Table::halfLength * -side};
    h.useNormalTime = true;
    h.spinx = 0.0f;
    h.airResistance = 0.0f;
    h.rebound = 1.0f;
  }
  h.ballPosition = Vector3::zero();
  // Includes the net's own height, so shotHeightMult in HitBall scales the sum and not just the
  // clearance.
  h.heightAboveNet = clearance + Table::netHeight;
  h.timeToLand = time;
  h.spiny = topspin;
  h.isServe = false;
  h.racketTimeScale = racketDef.timeScale;
  return result;
}

// Strikes the held ball and does nothing without one. The multipliers go on a copy, which leaves
// the stored pending shot as it was drawn.
void AiPlayer::HitBall(const HitBallParams& params) {
  if (!ball) return;
  // A separate handle, so that the steps after PlayerBase::HitBall work on the struck ball
  // whatever has become of the member.
  const engine::Ref<Ball> struck = ball;
  if (isInServe) {
    const Vector3 b = struck->position();
    // A serve may catch the ball low in its bob, so it is lifted at least to the racket's height.
    struck->SetPosition({b.x, std::max(b.y, RacketNow().y), b.z});
  }
  const AiPlayerDefinition& d = ai();
  HitBallParams shot = params;
  shot.heightAboveNet *= d.shotHeightMult;
  shot.timeToLand *= d.timeToLandMult;
  shot.isServe = isInServe;
  PlayerBase::HitBall(shot);
  // Cleared only after the shot has taken its isServe from it. This also stops Update from placing
  // the ball.
  isInServe = false;
  if (!struck) return;
  BallFlightPlan& plan = struck->flightPlan;
  // The time up to the rebound, or the whole flight without one, is what the ping is spread over.
  // With 45 ms, 0.5 s and a time scale of 1, the plan runs at 0.045 / 0.5 + 1 = 1.09 times its
  // speed.
  const float untilRebound =
      plan.reboundStage != nullptr ? plan.GetDurationTillStage(plan.reboundStage) : plan.GetTotalDuration();
  const float scale = engine::Time::timeScale();
  // Paused time keeps the plan's time scale.
  if (scale > 0.0f && untilRebound > 0.0f) plan.timeScale = pingTime * 0.001f / scale / untilRebound + 1.0f;
  PrepareForReturn(*struck);
}

// Drifts back at half the drawn speed, unless the shot misses the table. r sets how far: 0 stays
// put, 1 goes to the centre of the end line, 0.5 stops halfway.
void AiPlayer::PrepareForReturn(Ball& struck) {
  if (!Table::IsPosOnTable(struck.flightPlan.landingPos)) return;
  const float s = GetNewMoveSpeed();
  const float r = std::clamp(ai().returnPosition.Random(scoreDifference()), 0.0f, 1.0f);
  const Vector3 p = RacketNow();
  const float endZ = Table::halfLength * static_cast<float>(tableSide);
  MoveToWithSpeed({p.x * (1.0f - r), p.y, p.z + r * (endZ - p.z)}, 0.5f * s, nullptr);
}

// Letting go of the ball makes HitBall do nothing until a ball is received. The racket goes to the
// middle behind the end line at a fixed speed.
void AiPlayer::ReceiveServe() {
  PlayerBase::ReceiveServe();
  ball = {};
  MoveToWithSpeed({0.0f, racketY, 1.25f * Table::halfLength * static_cast<float>(tableSide)}, 4.0f, nullptr);
}

void AiPlayer::ReceiveBall(engine::Ref<Ball> incoming) {
  ball = incoming;
  if (ball) StartCoroutine(ReceiveRoutine());
}

// Plans the return of an incoming ball. It gives up without moving when the ball will not land on
// the table or the racket is too slow to get there.
engine::Routine AiPlayer::ReceiveRoutine() {
  co_await engine::NextFrame{};
  // The ball may have been let go during the frame waited.
  if (!ball) co_return;
  const BallFlightPlan& plan = ball->flightPlan;
  if (!Table::IsPosOnTable(plan.landingPos)) co_return;
  const FlightPlanStage* last = plan.LastStage();
  if (last == nullptr) co_return;
  // The ball is met at the top of its last stage, its highest point after the bounce. The target
  // takes x and z from there, but the height stays racketY.
  const float apex = last->flight.apexTime();
  const Vector3 top = last->flight.Position(apex);
  const Vector3 target{top.x, racketY, top.z};
  const float scale = plan.totalTimeScale();
  // Plan time turned into play time, less one frame for the wait above. For example (0.6 + 0.3) /
  // 1.2 = 0.75 s, or 0.733 s after a frame at 60 per second.
  const float available =
      (plan.GetDurationTillStage(last) + apex) / (scale > 0.0f ? scale : 1.0f) - engine::Time::deltaTime();
  const float s = GetNewMoveSpeed();
  const Vector3 from = RacketNow();
  const float distance = Vector3{target.x - from.x, 0.0f, target.z - from.z}.magnitude();
  // The drawn speed only decides whether the ball can be reached; the move itself takes all the
  // available time, so that racket and ball arrive together. A negative time always ends here.
  if (distance / s > available) co_return;
  const AIHitBallParams p = GetHitBallParams(target);
  const engine::Ref<AiPlayer> self(this);
  // Stored before the move starts, since the callback reads it when the move ends.
  pendingReturn_ = p.hitBallParams;
  MoveTo(target, available, [self] {
    if (self) self->HitBall(self->pendingReturn_);
  });
  Vector3 e{p.hitBallParams.landingPosition.x - target.x, 0.0f, p.hitBallParams.landingPosition.z - target.z};
  const float length = e.magnitude();
  // A landing point right at the target gives no direction, so the swing is dropped instead of
  // dividing by almost zero.
  e = length >= 1e-5f ? e / length : Vector3::zero();
  // Both parts of the swing add up to the available time, so the offset is back near zero when the
  // move ends and strikes. With 0.733 s, it goes out for 0.533 s and returns in 0.2 s.
  StartCoroutine(DoAdditionalMove(Vector3::zero(), e * (0.2f * p.usedSpeed), 0.0f, available - 0.2f, 0.2f, nullptr));
}

// Takes the ball, starts it bobbing and moves to the serving spot. isInServe stays set until
// HitBall, which keeps Update placing the ball all that time.
void AiPlayer::StartServe(engine::Ref<Ball> incoming) {
  ball = incoming;
  if (!ball) return;
  ball->TakeBall();
  isInServe = true;
  const Vector3 r = RacketNow();
  const Vector3 start{std::clamp(r.x, -Table::halfwidth, Table::halfwidth), Table::tabletopy, r.z};
  ball->SetPosition(start);
  // Start and landing are the same point, so the toss goes straight up, to 0.3 above the table
  // top.
  serveFlight.Fire(start, ParabolicFlight::initialVelocityForSimpleCase(start, start, Table::tabletopy + 0.3f),
                   engine::Physics::gravity);
  serveSpot_ = {-Table::halfwidth, racketY, 1.25f * Table::halfLength * static_cast<float>(tableSide)};
  const engine::Ref<AiPlayer> self(this);
  MoveToWithSpeed(serveSpot_, GetNewMoveSpeed(), [self] {
    if (self) self->SwingServe();
  });
}

// The shot is drawn on arrival and aimed from the serving spot. The racket swings 0.3 away from
// the net in 0.3 s and returns in 0.1 s, and only then is the ball struck.
void AiPlayer::SwingServe() {
  pendingServe_ = GetHitBallParams(serveSpot_).hitBallParams;
  const engine::Ref<AiPlayer> self(this);
  StartCoroutine(
      DoAdditionalMove(Vector3::zero(), {0.0f, 0.0f, 0.3f * static_cast<float>(tableSide)}, 0.0f, 0.3f, 0.1f, [self] {
        if (self) self->HitBall(self->pendingServe_);
      }));
}

}  // namespace firstgen
