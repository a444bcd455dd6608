/*
 * Plays for the computer with a bare racket instead of an animated body. Receiving or serving a
 * ball starts a glide to a hitting place, and the shot is fired from a completion callback: at the
 * end of the glide for a return, at the end of an extra swing for a serve. Update writes the
 * racket's position as the sum of the glide, kept in racketPosition, and the swing offset, kept in
 * additionalMove, which a coroutine changes on its own. Shots are drawn from the opponent's
 * definition and the current racket's settings, and after a shot that lands on the table the
 * racket drifts back. Init must run first, as it creates the racket and sets the height it glides
 * at.
 */
#include "match/player/TableTennisAiPlayerRacket.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/ZbDebug.h"
#include "core/ZbGameTime.h"
#include "core/math/MathEx.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "match/ball/AnalyticFlightTrajectory.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/controller/MatchDisplay.h"
#include "match/flight/ParabolicFlight.h"
#include "match/player/BallStrike.h"
#include "match/player/RacketSettings.h"
#include "match/player/RacketTiming.h"
#include "match/setup/MatchParameters.h"
#include "match/table/Table.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kRacketRoll = 70.0f;
// Zero counts as positive so that a ball exactly on the centre line still gets a side; a sign of 0
// would wipe out the side aim.
float SignZeroPositive(float v) { return v < 0.0f ? -1.0f : 1.0f; }
// The side aim stays this far inside the table's side lines, so the shot can land.
constexpr float kAimLimit = 0.95f;
}  // namespace

void TableTennisAiPlayerRacket::Init(int newTeamTag, int newTableSide, engine::Ref<MatchControllerInterface> m,
                                     bool always) {
  TableTennisPlayerBase::Init(newTeamTag, newTableSide, m, always);
  // A racket that is already assigned is kept, so a second Init does not create another one.
  if (!racket) racket = engine::GameObject::Create("Racket", transform())->transform();
  racket->SetRotation(Quaternion::AngleAxis(kRacketRoll, Vector3::forward()));
  racketY = Table::tabletopy + 0.2f;
  // Update writes the racket from racketPosition, so the two must agree here or the racket would
  // jump on the first frame.
  racketPosition = racket->position();
}

engine::Ref<PhysicsBall> TableTennisAiPlayerRacket::BallOf(MatchBall& matchBall) const {
  // A ball of another kind casts to null, which StartServe and ReceiveBall test before going on.
  return engine::Ref<PhysicsBall>(dynamic_cast<PhysicsBall*>(&matchBall));
}

// Looked up afresh on each call. Without a match the index is 0, and without definitions or a
// matching entry the player's own fallback is used. The reference points into shared data, so use
// it at once and do not store it.
const AiPlayerDefinition& TableTennisAiPlayerRacket::ai() {
  MatchControllerInterface* m = matchInterface();
  const int index = m != nullptr ? m->aiDefinitionIndex() : 0;
  const std::shared_ptr<AiPlayerDefinitions> defs = AiPlayerDefinitions::instance();
  const AiPlayerDefinition* d = defs ? defs->GetDefinition(index) : nullptr;
  return d != nullptr ? *d : fallback_;
}

float TableTennisAiPlayerRacket::scoreDifference() {
  MatchControllerInterface* m = matchInterface();
  return m != nullptr ? m->GetScoreDifference(teamTag) : 0.0f;
}

float TableTennisAiPlayerRacket::GetNewMoveSpeed() {
  const AiPlayerDefinition& d = ai();
  float s = d.moveSpeed.Random(scoreDifference());
  if (ball && ball->isBallInGame()) {
    MatchControllerInterface* m = matchInterface();
    const float shots = m != nullptr ? static_cast<float>(m->shotsInPoint()) : 0.0f;
    // Tiredness blends the factor from 1 to tiredSpeedMult across the shot range. With a range of
    // 10 to 20 and a multiplier of 0.5, 15 shots give 1 + 0.5 * (0.5 - 1) = 0.75.
    s *= 1.0f + std::clamp(d.tiredNumShotsRange.InverseLerp(shots), 0.0f, 1.0f) * (d.tiredSpeedMult - 1.0f);
  }
  return s;
}

void TableTennisAiPlayerRacket::UpdateMove(float dt) {
  if (!moving) return;
  moveTime += dt;
  // A move with no duration counts as finished at once and lands on its end point in the first
  // update.
  const float h = moveDuration > 0.0f ? MathEx::Hermite(moveTime / moveDuration) : 1.0f;
  racketPosition = startMovePos + (endMovePos - startMovePos) * std::clamp(h, 0.0f, 1.0f);
  if (moveTime >= moveDuration) {
    // The move is closed and its callback taken out before the call, because the callback may
    // start a new move: HitBall ends in PrepareForReturn. Clearing these afterwards would wipe out
    // that new move.
    moving = false;
    OnMoveComplete done = std::move(onMoveComplete);
    onMoveComplete = nullptr;
    if (done) done();
  }
}

void TableTennisAiPlayerRacket::Update() {
  // The rally's pace: below the slowest frame rate the ball gets only a share of the frame, and
  // so do the glide to it and the serve toss.
  const float dt = engine::Time::deltaTime() * ZbGameTime::frameShare();
  const float side = static_cast<float>(tableSide);
  if (isInServe && ball) {
    // Twice the apex time is one full rise and fall, so the toss repeats until the serve is
    // struck. With an apex at 0.3 s, a flight time of 0.7 s wraps to 0.1 s.
    const float period = 2.0f * serveFlight.apexTime();
    serveFlight.flightTime = period > 0.0f ? std::fmod(serveFlight.flightTime + dt, period) : 0.0f;
    const Vector3 r = racket ? racket->position() : racketPosition;
    ball->SetPosition(
        {std::clamp(r.x, -Table::halfwidth, Table::halfwidth), serveFlight.Position().y, Table::halfLength * side});
  }
  if (racket) {
    const float dx = ball ? ball->position().x - racket->position().x : 0.0f;
    // The racket leans towards the ball's side and reaches the full 70 degrees when the ball is a
    // quarter of the half width away; an eighth gives 35 degrees. With no ball it turns upright.
    const float roll =
        -kRacketRoll * std::clamp(std::fabs(dx) * 4.0f / Table::halfwidth, 0.0f, 1.0f) * SignZeroPositive(dx);
    racket->SetRotation(
        Quaternion::Lerp(racket->rotation(), Quaternion::AngleAxis(roll, Vector3::forward()), 20.0f * dt));
  }
  // A completion callback, and so a shot, can run inside this call, before this frame's racket
  // position is written below.
  UpdateMove(dt);
  if (racket) racket->SetPosition(racketPosition + additionalMove);
}

void TableTennisAiPlayerRacket::MoveTo(Vector3 position, float duration, OnMoveComplete done) {
  // The glide starts from where the racket is now. A move already under way is replaced, and its
  // callback is dropped without being called.
  startMovePos = racket ? racket->position() : racketPosition;
  endMovePos = position;
  moveTime = 0.0f;
  moveDuration = duration;
  moving = true;
  onMoveComplete = std::move(done);
}

void TableTennisAiPlayerRacket::MoveToWithSpeed(Vector3 position, float speed, OnMoveComplete done) {
  const Vector3 from = racket ? racket->position() : racketPosition;
  // A speed of zero or less gives no duration, so the racket arrives at the next update instead of
  // dividing by zero.
  MoveTo(position, speed > 0.0f ? (position - from).magnitude() / speed : 0.0f, std::move(done));
}

engine::Routine TableTennisAiPlayerRacket::DoAdditionalMove(Vector3 start, Vector3 end, float delay, float back,
                                                            float forward, OnMoveComplete done) {
  if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
  additionalMove = Vector3::zero();
  // Two legs, out to the end offset and back to the start. A leg whose duration is zero or
  // negative skips its loop and goes straight to its target.
  for (const auto& [from, to, duration] : {std::tuple{start, end, back}, std::tuple{end, start, forward}}) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
      elapsed += engine::Time::deltaTime() * ZbGameTime::frameShare();
      additionalMove = from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f);
      // The last step of a leg does not wait, so the return leg begins in the same frame and done
      // runs in the frame the swing ends.
      if (elapsed < duration) co_await engine::NextFrame{};
    }
    additionalMove = to;
  }
  if (done) done();
}

void TableTennisAiPlayerRacket::StartServe(MatchBall& matchBall) {
  ball = BallOf(matchBall);
  if (!ball) return;
  isInServe = true;
  const Vector3 r = racket ? racket->position() : racketPosition;
  racket_timing::TossServeBall(*ball, r, serveFlight);
  const float side = static_cast<float>(tableSide);
  // The serve is taken from the corner at negative x, a quarter of a half length behind the end
  // line.
  const Vector3 spot{-Table::halfwidth, racketY, 1.25f * Table::halfLength * side};
  // The callbacks run frames later, so they hold a Ref and test it before use in case the player
  // is gone by then.
  const engine::Ref<TableTennisAiPlayerRacket> me(this);
  MoveToWithSpeed(spot, GetNewMoveSpeed(), [me, spot, side]() {
    if (!me) return;
    const AIHitBallParams p = me->GetHitBallParams(spot);
    // The racket draws back 0.3 away from the net for 0.3 s and comes forward in 0.1 s, so the hit
    // falls about 0.4 s after it reaches the spot.
    me->StartCoroutine(me->DoAdditionalMove(Vector3::zero(), {0.0f, 0.0f, 0.3f * side}, 0.0f, 0.3f, 0.1f, [me, p]() {
      if (me) me->HitBall(p.hitBallParams);
    }));
  });
}

void TableTennisAiPlayerRacket::AwaitServe() {
  ball.Reset();
  MoveToWithSpeed({0.0f, racketY, 1.25f * Table::halfLength * static_cast<float>(tableSide)}, 4.0f, nullptr);
}

void TableTennisAiPlayerRacket::ReceiveBall(MatchBall& matchBall) {
  ball = BallOf(matchBall);
  if (!ball) return;
  ball->SetKinematic(true);
  StartCoroutine(ReceiveRoutine());
}

engine::Routine TableTennisAiPlayerRacket::ReceiveRoutine() {
  co_await engine::NextFrame{};
  // A frame has passed since ReceiveBall, and AwaitServe may have dropped the ball in the
  // meantime.
  if (!ball) co_return;
  const FlightSequence& seq = ball->flightSequence;
  if (!Table::IsPosOnTable(seq.landingPos)) co_return;
  const FlightSequence::FlightPlanStage* last = seq.LastStage();
  if (last == nullptr || last->flight == nullptr) co_return;
  const float apexTime = last->flight->apexTime();
  Vector3 target = last->flight->PositionAt(apexTime);
  target.y = racketY;
  // Time until the ball reaches the top of its last stage, less the frame already waited. A flight
  // of 1.2 s with a last stage of 0.5 s and an apex at 0.2 s leaves 0.9 s minus one frame.
  const float available =
      seq.flightDuration() - last->duration + apexTime - engine::Time::deltaTime() * ZbGameTime::frameShare();
  const Vector3 from = racket ? racket->position() : racketPosition;
  const float distance = Vector3{target.x - from.x, 0.0f, target.z - from.z}.magnitude();
  const float speed = GetNewMoveSpeed();
  // The drawn speed just decides whether the ball can be reached. If so, the glide takes all the
  // available time, so racket and ball arrive together; if not, the racket stays where it is. The
  // negated test also rejects a speed that is not a number.
  if (!(speed > 0.0f) || available < distance / speed) {
    ZbDebug::DebugLog("Racket computer cannot reach the ball");
    co_return;
  }
  const AIHitBallParams p = GetHitBallParams(target);
  const engine::Ref<TableTennisAiPlayerRacket> me(this);
  MoveTo(target, available, [me, p]() {
    if (me) me->HitBall(p.hitBallParams);
  });
  Vector3 u{p.hitBallParams.landingPosition.x - target.x, 0.0f, p.hitBallParams.landingPosition.z - target.z};
  const float length = u.magnitude();
  u = length > 0.00001f ? u / length : Vector3::zero();
  // The swing backs away from the aim, further for a faster shot, and returns in the last 0.2 s,
  // so the offset is back at zero on contact. With less than 0.2 s available it starts fully drawn
  // back.
  StartCoroutine(DoAdditionalMove(Vector3::zero(), u * (-0.2f * p.usedSpeed), 0.0f, available - 0.2f, 0.2f, nullptr));
}

TableTennisAiPlayerRacket::AIHitBallParams TableTennisAiPlayerRacket::GetHitBallParams(Vector3 pos) {
  AIHitBallParams result;
  const AiPlayerDefinition& d = ai();
  const float diff = scoreDifference();
  const float hw = Table::halfwidth;
  const float hl = Table::halfLength;
  const float side = static_cast<float>(tableSide);
  const float n = d.shotSpeed.Random(diff);
  const float a = d.aim.Random(diff);
  // An aim draw of 0 or less keeps the full side aim, 0.5 aims at the centre and 1 flips it to the
  // other side. A draw of 0.25 gives 1 - 2 * 0.25 = 0.5, half the side distance.
  const float k = a < 0.0f ? 1.0f : 1.0f - 2.0f * std::min(a, 1.0f);
  // The side draw is unbounded: the aim is kept on the table.
  const float x = std::clamp(hw * d.aimRange.Random() * SignZeroPositive(pos.x) * k, -kAimLimit * hw, kAimLimit * hw);
  HitBallParams& h = result.hitBallParams;
  const RacketSettings::Racket* R = RacketSettings::CurrentRacket();
  if (R != nullptr && R->type == RacketSettings::SettingsType::RangeSettings && !R->ranges.empty()) {
    // The last range's top speed scales the draw, and the resulting speed then selects the range
    // that supplies the rest of the shot.
    result.usedSpeed = n * R->ranges.back().fingerSpeedRange.max;
    const RacketSettings::RacketRangeSettings& B = *R->GetSettingsForRange(result.usedSpeed);
    // The negated side puts the landing point on the other half of the table.
    const float z = B.zLandingPosRange.Lerp(n) * hl * (-side);
    h.landingPosition = {x, Table::tabletopy, z};
    h.timeToLand = B.GetTimeToLand(n, h.landingPosition, pos);
    h.heightAboveNet = Table::netHeight + B.heightOverNet.Lerp(n);
    h.spiny = B.downSpin.Lerp(n);
    h.spinx = B.spin * std::clamp(d.spinx.Random(diff), 0.0f, 1.0f);
    if (engine::Random::Range(0, 100) < 50) h.spinx = -h.spinx;
    h.useNormalTime = B.useNormalTime;
    h.airResistance = B.airResistance;
    h.rebound = B.rebound;
  } else {
    const RacketSettings::Racket simple = R != nullptr ? *R : RacketSettings::Racket{};
    result.usedSpeed = n * simple.fingerSpeedRange.max;
    const float z = simple.zLandingPosRange.Lerp(n) * hl * (-side);
    h.landingPosition = {x, Table::tabletopy, z};
    // Here the landing time comes straight from the draw, with no regard to distance, whereas the
    // branch above works it out from the target and the hitting place.
    h.timeToLand = simple.ballVelocityRange.Lerp(n);
    h.heightAboveNet = Table::netHeight + simple.heightOverNet.Lerp(n);
    h.spiny = simple.downSpin.Lerp(n);
    h.spinx = 0.0f;
    h.useNormalTime = true;
    h.airResistance = 0.0f;
    h.rebound = 1.0f;
  }
  h.ballPosition = Vector3::zero();
  h.isServe = false;
  h.racketTimeScale = R != nullptr ? R->timeScale : 1.0f;
  return result;
}

void TableTennisAiPlayerRacket::HitBall(const HitBallParams& params) {
  if (!ball) return;
  // A Ref of its own keeps the ball at hand for the steps after the shot, whatever becomes of the
  // member in the meantime.
  engine::Ref<PhysicsBall> hitBall = ball;
  if (isInServe && racket) {
    const Vector3 b = hitBall->position();
    // A serve can be struck while the looping toss is below the racket, so the ball is raised to
    // at least racket height.
    hitBall->SetPosition({b.x, std::max(b.y, racket->position().y), b.z});
  }
  const AiPlayerDefinition& d = ai();
  // The multipliers go onto a copy, so the caller's parameters stay as they were drawn.
  HitBallParams shot = params;
  shot.heightAboveNet *= d.shotHeightMult;
  shot.timeToLand *= d.timeToLandMult;
  shot.isServe = isInServe;
  // If the launch fails, the serve state stays set and neither the time scale nor the racket's
  // return is touched.
  if (!HitBallShot(shot)) return;
  isInServe = false;
  const float t = hitBall->flightSequence.GetTimeToStage(hitBall->flightSequence.LastStage());
  ZbDebug::DebugLog("Time to last stage " + std::to_string(t));
  if (MatchParameters::InitParameters()->matchType != MatchType::MultiPlayer) {
    ZbGameTime::SetGameTimescale(racket_timing::ComputerTimescale(hitBall->flightSequence, pingTime));
  }
  PrepareForReturn(*hitBall);
}

bool TableTennisAiPlayerRacket::HitBallShot(const HitBallParams& shot) {
  if (!ball) return false;
  PhysicsBall& b = *ball;
  const BallStrike strike(*this, b, shot.isServe);
  if (!strike.LaunchRacketShot(rally().analytic, serveFlight, shot)) return false;
  // Cleared before the report, so anything that reacts to it sees the serve as over; the shot
  // itself still carries isServe.
  isInServe = false;
  HitBallParams reported = shot;
  reported.ballPosition = b.position();
  strike.Report(reported);
  isInServe = false;
  if (MatchDisplay* shown = display()) shown->SetBallFollowerFire(false);
  return true;
}

void TableTennisAiPlayerRacket::PrepareForReturn(PhysicsBall& hitBall) {
  if (!Table::IsPosOnTable(hitBall.flightSequence.landingPos)) return;
  const float r = std::clamp(ai().returnPosition.Random(scoreDifference()), 0.0f, 1.0f);
  const Vector3 p = racket ? racket->position() : racketPosition;
  const float endZ = Table::halfLength * static_cast<float>(tableSide);
  // The draw is the share of the way back to the middle of the end line. With 0.25, a racket at x
  // = 0.4 goes to 0.3 and covers a quarter of the distance in z, at half of a newly drawn speed.
  MoveToWithSpeed({p.x * (1.0f - r), p.y, p.z + r * (endZ - p.z)}, GetNewMoveSpeed() * 0.5f, nullptr);
}

void TableTennisAiPlayerRacket::RotateToHit() { StartCoroutine(RotateRoutine()); }

engine::Routine TableTennisAiPlayerRacket::RotateRoutine() {
  additionalRotation = Quaternion::identity();
  // The sign of the side mirrors the turn, so players at opposite ends swing in opposite senses
  // about the same axis.
  const Quaternion turned = Quaternion::AngleAxis(rotateAngle * -static_cast<float>(tableSide), racketRotateAxis);
  for (const auto& [from, to, duration] : {std::tuple{Quaternion::identity(), turned, rotateDuration},
                                           std::tuple{turned, Quaternion::identity(), rotateMoveBackDuration}}) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
      // Unlike DoAdditionalMove, this waits a frame before its first step and counts plain frame
      // time, without the rally's frame share.
      co_await engine::NextFrame{};
      elapsed += engine::Time::deltaTime();
      additionalRotation = Quaternion::Slerp(from, to, duration > 0.0f ? elapsed / duration : 1.0f);
    }
  }
  additionalRotation = Quaternion::identity();
}
