/*
 * Moves a racket over a flat plane above the table, by finger or autopilot, and turns its motion
 * into strokes. While the button is held, the finger's point is projected onto that plane and
 * queued in the gesture tracker, and this queue feeds the swept hit test and the swing velocity.
 * The ball reference steers the rest: StartServe and ReceiveBall set it, a played stroke or a ball
 * taken out of play clears it, and without it the frame update stops after moving the racket. In a
 * serve the ball loops through its toss until the racket has been drawn back and sweeps forward.
 * Init must come first, since it sets up the plane and the racket.
 */
#include "match/player/TableTennisHumanPlayerRacket.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/ComponentExtensions.h"
#include "core/ZbGameTime.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "match/ball/AnalyticFlightTrajectory.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/controller/MatchDisplay.h"
#include "match/flight/ParabolicFlight.h"
#include "match/player/BallStrike.h"
#include "match/player/RacketTiming.h"
#include "match/setup/MatchParameters.h"
#include "match/table/Table.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
// Where along the bounce the autopilot meets a ball whose recorded flight ends before its top.
constexpr float kAutopilotMeetShare = 0.5f;
// How fast the autopilot carries its racket to the coming ball (m/s, drawn for every ball), as a
// person's arm and feet would: quick and wide balls get past it. Over a long rally it tires, as
// the computer does: from the 6th stroke on it slows, to 0.4 of its speed by the 20th.
constexpr float kAutopilotReachSpeedMin = 1.3f;
constexpr float kAutopilotReachSpeedMax = 2.5f;
constexpr float kAutopilotTiredFrom = 6.0f;
constexpr float kAutopilotTiredStrokes = 14.0f;
constexpr float kAutopilotTiredSpeedMult = 0.4f;

// Zero counts as positive, so the result is 1 or -1 and can serve as a plain factor.
float SignZeroPositive(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// The swing readout on the display's two developer lines, formatted without the heap.
void ShowSwingReadout(MatchDisplay* shown, Vector3 velocity, int count) {
  if (shown == nullptr) return;
  char line[96];
  int n = std::snprintf(line, sizeof line, "Speed: (%.2f, %.2f, %.2f) m: %.2f", static_cast<double>(velocity.x),
                        static_cast<double>(velocity.y), static_cast<double>(velocity.z),
                        static_cast<double>(velocity.magnitude() / Table::length));
  // snprintf returns the length it wanted to write, which can exceed the buffer, or a negative
  // number on failure. The clamp keeps the view within the 95 characters that fit before the
  // terminator.
  shown->SetDebugLabel(0, std::string_view(line, static_cast<size_t>(std::clamp(n, 0, 95))));
  n = std::snprintf(line, sizeof line, "Count: %d", count);
  shown->SetDebugLabel(1, std::string_view(line, static_cast<size_t>(std::clamp(n, 0, 95))));
}
}  // namespace

Vector3 TableTennisHumanPlayerRacket::playerPos() { return racket ? racket->position() : transform()->position(); }

void TableTennisHumanPlayerRacket::Init(int newTeamTag, int newTableSide, engine::Ref<MatchControllerInterface> m,
                                        bool always) {
  TableTennisPlayerBase::Init(newTeamTag, newTableSide, m, always);
  autoPilot = autoPilot || TableTennisHumanPlayer::AutopilotRequested();
  movePlane.normal = Vector3::up();
  // Points on the plane satisfy Dot(normal, p) + distance = 0, so the negative distance puts it
  // 0.2 above the table top.
  movePlane.distance = -(Table::tabletopy + 0.2f);
  gestureTracker.MaxQueueSize = 20;
  gestureTracker.minDistance = 0.0f;
  gestureTracker.minDistanceScreen = 0.0f;
  if (fire) fire->gameObject()->SetActive(false);
  ChangeCameraSituation(GameplayIntervalType::RacketCamera);
  if (MatchDisplay* shown = display()) {
    shown->SetRacketButtonVisible(true);
    shown->SetBallFollowerFire(false);
  }
  serveHelper = {};
  if (!racket) racket = engine::GameObject::Create("Racket", transform())->transform();
  racket->SetRotation(Quaternion::AngleAxis(kRacketRoll, Vector3::forward()));
  // The racket waits over this player's end line, 0.125 above the table top; the first finger move
  // lifts it to the drag plane at 0.2.
  racket->SetPosition({0.0f, Table::tabletopy + 0.125f, Table::halfLength * static_cast<float>(tableSide)});
}

void TableTennisHumanPlayerRacket::Update() {
  const float dt = engine::Time::deltaTime();
  if (input.GetIsButtonDown()) {
    buttonDown = true;
    // The queue is emptied on press and on release, so one swing cannot join samples of two
    // touches. After a release the finger's velocity is zero and the hit test falls back on the
    // resting racket.
    gestureTracker.Clear();
  } else if (input.GetIsButtonUp()) {
    buttonDown = false;
    gestureTracker.Clear();
  }
  time += dt;
  // The racket moves before the ball is tested, so the sweep includes this frame's sample. The
  // serve ball is also placed first, because that step updates the draw-back distance the test
  // reads.
  if (buttonDown) MoveRacketToPos(input.MousePosition());
  if (!ball) return;
  if (serveHelper.isInServe) UpdateServeBall();
  CheckIfHitBall();
}

Vector3 TableTennisHumanPlayerRacket::ToWorldPositionFromScreenPoint(Vector3 screenPoint) const {
  engine::Ref<engine::Camera> camera = engine::Camera::main();
  if (!camera) return Vector3::zero();
  const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  const float along = Vector3::Dot(ray.direction, movePlane.normal);
  // A ray almost parallel to the plane has no usable crossing, and dividing by this value would
  // blow up. A crossing behind the camera, checked below, is refused the same way.
  if (std::fabs(along) < 8.0f * FLT_MIN) return Vector3::zero();
  const float enter = -(Vector3::Dot(ray.origin, movePlane.normal) + movePlane.distance) / along;
  if (enter < 0.0f) return Vector3::zero();
  Vector3 hit = ray.origin + ray.direction * enter;
  const float side = static_cast<float>(tableSide);
  // Multiplying by the side makes one test serve both ends. On side -1, a point at z = 0.05 half
  // lengths gives -0.05, below 0.1, and is moved to -0.1 half lengths; x stays as it was.
  if (hit.z * side < 0.1f * Table::halfLength) hit.z = 0.1f * Table::halfLength * side;
  return hit;
}

void TableTennisHumanPlayerRacket::MoveRacketToPos(Vector3 screenPoint) {
  const Vector3 world = ToWorldPositionFromScreenPoint(screenPoint);
  // A zero vector is how the projection reports a miss; the racket then stays put and no sample is
  // queued.
  if (world.sqrMagnitude() < 1e-10f) return;
  const float dt = engine::Time::deltaTime();
  // After a stalled frame the old samples are dropped, so the swing is measured afresh. With a
  // last step of 0.1 s and 0.016 s now, the limit is 0.064 s and the queue is cleared.
  if (!gestureTracker.fingerPosQueue.empty() && gestureTracker.fingerPosQueue.back().deltaTime > 4.0f * dt) {
    gestureTracker.Clear();
  }
  FingerPos sample;
  sample.pos = world;
  sample.screenPos = screenPoint;
  sample.deltaTime = dt;
  sample.realTime = time;
  gestureTracker.AddPos(sample);
  if (racket) {
    // The sideways limit applies to the racket object; the queued sample above keeps the unlimited
    // point.
    racket->SetPosition({SignZeroPositive(world.x) * std::min(std::fabs(world.x), Table::width), world.y, world.z});
  }
  EaseRoll(dt);
}

void TableTennisHumanPlayerRacket::EaseRoll(float dt) {
  if (!racket) return;
  // The roll follows the ball's sideways offset and is full from a quarter of the half width. At
  // an eighth it is half: -35 degrees with the ball towards positive x, +35 the other way. Without
  // a ball the racket eases to level.
  const float dx = ball ? ball->position().x - racket->position().x : 0.0f;
  const float roll =
      kRacketRoll * std::clamp(std::fabs(dx) * 4.0f / Table::halfwidth, 0.0f, 1.0f) * SignZeroPositive(dx);
  const Quaternion target = Quaternion::AngleAxis(roll, Vector3::forward());
  racket->SetRotation(Quaternion::Lerp(racket->rotation(), target, 20.0f * dt));
}

Vector3 TableTennisHumanPlayerRacket::CalculateVelocityFromGestureTracker() {
  const float side = static_cast<float>(tableSide);
  // The autopilot has no finger samples, so its swing is made up: a flat direction from the ball
  // to the middle depth of the opponent's half, at a share of the top finger speed drawn anew at
  // every call.
  if (autoPilot && ball) {
    const RacketSettings::Racket* def = racketDef();
    const float speed = (def != nullptr ? def->topFingerSpeed() : 0.0f) * autoSpeed.Random();
    const Vector3 b = ball->position();
    Vector3 d{autopilotAimX_ - b.x, 0.0f, -0.5f * Table::halfLength * side - b.z};
    const float length = d.magnitude();
    d = length > 0.00001f ? d / length : Vector3::zero();
    return d * speed;
  }
  const auto& q = gestureTracker.fingerPosQueue;
  if (q.size() < 2) {
    ShowSwingReadout(display(), Vector3::zero(), static_cast<int>(q.size()));
    return Vector3::zero();
  }
  Vector3 sum;
  int pairs = 0;
  // Pairs are read from the newest backwards. The size check above matters here, since an empty
  // queue would make the unsigned start index wrap round.
  for (size_t i = q.size() - 1; i >= 1; --i) {
    const FingerPos& newer = q[i];
    const FingerPos& older = q[i - 1];
    // A sample without elapsed time would divide by zero, so its pair is skipped and not counted.
    if (newer.deltaTime <= 0.0f) continue;
    // Both points are projected again through the present camera, so a camera move between the
    // samples does not count as finger speed.
    const Vector3 step =
        ToWorldPositionFromScreenPoint(newer.screenPos) - ToWorldPositionFromScreenPoint(older.screenPos);
    sum = sum + step / newer.deltaTime;
    ++pairs;
    const float length = step.magnitude();
    const float zShare = length > 0.0f ? step.z / length : 0.0f;
    // A step towards the player's own end belongs to the backswing, so the walk stops there once
    // three pairs are in. On side -1 a z share of -0.5 gives 0.5, above 0.2, and ends it; that
    // last step is still part of the average.
    if (pairs >= 3 && zShare * side > 0.2f) break;
  }
  const Vector3 velocity = pairs > 0 ? sum / static_cast<float>(pairs) : Vector3::zero();
  ShowSwingReadout(display(), velocity, pairs);
  return velocity;
}

void TableTennisHumanPlayerRacket::StartServe(MatchBall& matchBall) {
  engine::Log::Info("Start Serve");
  // The cast gives null for any other kind of ball, and the serve then ends here with no ball
  // held.
  ball = engine::Ref<PhysicsBall>(dynamic_cast<PhysicsBall*>(&matchBall));
  if (!ball) {
    engine::Log::Error("TableTennisHumanPlayerRacket: the serve ball is not a match ball");
    return;
  }
  MatchDisplay* shown = display();
  if (shown != nullptr) {
    shown->SetQualityRanges(0.0f, 0.0f, 1.0f, false);
    shown->SetArrowVisible(false);
  }
  serveHelper.isInServe = true;
  // Every serve needs a draw-back of its own; a value left from the last one would let the ball be
  // struck at once.
  maxDistanceBehindBallInServe = 0.0f;
  if (shown != nullptr) shown->HideBallMarker();
  const Vector3 r = racket ? racket->position() : playerPos();
  racket_timing::TossServeBall(*ball, r, serveFlight);
  if (shown != nullptr) shown->SetBallFollowerFire(false);
  if (autoPilot) {
    // An earlier reach for the ball is stopped first, or two routines would set the racket's
    // position in turn.
    StopAllCoroutines();
    StartCoroutine(MoveToPos({0.0f, r.y, 1.3f * Table::halfLength * static_cast<float>(tableSide)}, 30.0f));
    const engine::Ref<TableTennisHumanPlayerRacket> me(this);
    // The stroke comes by the clock, not by the sweep test. If the ball has gone by then, HitBall
    // logs it and returns.
    ComponentExtensions::WaitAndExecute(*this, 0.5f, [me]() {
      if (me) me->HitBall();
    });
  }
}

void TableTennisHumanPlayerRacket::UpdateServeBall() {
  if (!ball) return;
  const float dt = engine::Time::deltaTime();
  const float period = 2.0f * serveFlight.apexTime();
  // The toss repeats until it is struck: one period is up to the top and back to the release
  // height. With the top at 0.4 s the period is 0.8, so 0.79 plus a step of 0.02 restarts at 0.01.
  serveFlight.flightTime = period > 0.0f ? std::fmod(serveFlight.flightTime + dt, period) : 0.0f;
  const Vector3 r = racket ? racket->position() : playerPos();
  const Vector3 swing = CalculateVelocityFromGestureTracker();
  // The ball drifts sideways after the racket, but more slowly the faster the swing: rate 4 at
  // rest, 1 from a speed of 2 upwards. At speed 1 the rate is 2.5, so a 0.02 s frame closes 5% of
  // the gap.
  const float f = std::clamp((4.0f - 3.0f * std::min(swing.magnitude() * 0.5f, 1.0f)) * dt, 0.0f, 1.0f);
  const Vector3 b = ball->position();
  const float x = std::clamp(b.x + (r.x - b.x) * f, -Table::halfwidth, Table::halfwidth);
  const float side = static_cast<float>(tableSide);
  ball->SetPosition({x, serveFlight.Position().y, Table::halfLength * side});
  // Keeps the furthest the racket has been behind the end line in this serve; CheckIfHitBall waits
  // for it before allowing a stroke.
  maxDistanceBehindBallInServe = std::max(maxDistanceBehindBallInServe, (r.z - Table::halfLength * side) * side);
}

void TableTennisHumanPlayerRacket::ReceiveBall(MatchBall& matchBall) {
  ball = engine::Ref<PhysicsBall>(dynamic_cast<PhysicsBall*>(&matchBall));
  if (!ball) return;
  ball->SetKinematic(true);
  // The autopilot moves the opponent as a player would: each return to a side of its own.
  if (autoPilot) autopilotAimX_ = engine::Random::Range(-autoAimWidth, autoAimWidth) * Table::halfwidth;
  const FlightSequence& seq = ball->flightSequence;
  if (const FlightSequence::FlightPlanStage* stage = seq.GetStageThatStartsFromTableSide(static_cast<float>(tableSide));
      stage != nullptr && stage->flight != nullptr) {
    highestPositionAfterRebound = stage->flight->PositionAt(stage->flight->apexTime());
    if (MatchDisplay* shown = display()) shown->ShowBallMarker(*ball, *stage);
  }
  // A ball that will not land on the table is left alone, so the autopilot does not reach for a
  // shot going out.
  if (autoPilot && Table::IsPosOnTable(seq.landingPos)) {
    if (const FlightSequence::FlightPlanStage* last = seq.LastStage(); last != nullptr && last->flight != nullptr) {
      // It meets the ball at the top of its bounce, or, when the recorded flight ends before that
      // top, part-way along the bounce, so the ball reaches the racket while the flight still runs.
      const float meet = std::min(last->flight->apexTime(), kAutopilotMeetShare * last->duration);
      const Vector3 at = last->flight->PositionAt(meet);
      StopAllCoroutines();
      // The reach changes x and z; the racket keeps its own height, which the hit test does not
      // look at.
      const float y = racket ? racket->position().y : at.y;
      float speed = engine::Random::Range(kAutopilotReachSpeedMin, kAutopilotReachSpeedMax);
      if (MatchControllerInterface* m = matchInterface()) {
        const float shots = static_cast<float>(m->shotsInPoint());
        // For example, 13 strokes give (13 - 6) / 14 = 0.5, so the speed is multiplied by 0.7 and
        // a reach of 2.0 m/s becomes 1.4.
        const float tired = std::clamp((shots - kAutopilotTiredFrom) / kAutopilotTiredStrokes, 0.0f, 1.0f);
        speed *= 1.0f + tired * (kAutopilotTiredSpeedMult - 1.0f);
      }
      StartCoroutine(MoveToPos({at.x, y, at.z}, speed));
    }
  }
}

FloatRange TableTennisHumanPlayerRacket::RangeForPoly(float prevPos, float pos, float size) {
  // Taking the extremes of all four ends gives an ordered range whichever way the object moved.
  // From 0.3 to 0.1 with size 0.05 the range is 0.05 to 0.35.
  return {std::min({prevPos - size, prevPos + size, pos - size, pos + size}),
          std::max({prevPos - size, prevPos + size, pos - size, pos + size})};
}

bool TableTennisHumanPlayerRacket::DoTheyIntersect(Vector3 prevRacket, Vector3 racketPos, Vector3 dims,
                                                   Vector3 prevBall, Vector3 ballPos) const {
  const float radius = ball ? ball->flightSequence.radius : 0.02f;
  const float side = static_cast<float>(tableSide);
  const FloatRange racketX = RangeForPoly(prevRacket.x, racketPos.x, dims.x * 0.5f);
  const FloatRange ballX = RangeForPoly(prevBall.x, ballPos.x, radius);
  // The extent is moved 0.3 towards the player's own end, and dims.z counts as a half size, unlike
  // dims.x. With the 0.6 passed by CheckIfHitBall, a still racket reaches 0.3 in front of itself
  // and 0.9 behind, which catches a ball that moves far in one frame.
  const FloatRange racketZ = RangeForPoly(prevRacket.z + 0.3f * side, racketPos.z + 0.3f * side, dims.z);
  const FloatRange ballZ = RangeForPoly(prevBall.z, ballPos.z, radius);
  return racketX.IsIntersecting(ballX) && racketZ.IsIntersecting(ballZ);
}

void TableTennisHumanPlayerRacket::CheckIfHitBall() {
  if (!ball) return;
  const float radius = ball->flightSequence.radius;
  const FlightSequence& seq = ball->flightSequence;
  if (serveHelper.isInServe) {
    // A serve needs the racket drawn back behind the end line first, so one resting at the line
    // does not strike the toss. With a radius of 0.02 the distance is 0.022.
    if (maxDistanceBehindBallInServe < 1.1f * radius) return;
  } else {
    // In a rally the ball cannot be struck before it has landed.
    if (seq.flightTime < seq.timeToLand) return;
    const FlightSequence::FlightPlanStage* own = seq.GetStageThatStartsFromTableSide(static_cast<float>(tableSide));
    // When the flight that starts on this side ends on the table again, its end is a second
    // bounce, and a later stroke is too late.
    if (own != nullptr && own->hitObjectTag == HitObjectTag::Table && seq.flightTime > own->startTime + own->duration) {
      return;
    }
  }
  const auto& q = gestureTracker.fingerPosQueue;
  Vector3 current = racket ? racket->position() : playerPos();
  Vector3 previous = current;
  // One sample gives no sweep, so both ends are the same point. With none, as under the autopilot,
  // the racket's own position stands in for both.
  if (q.size() == 1) {
    current = previous = q.back().pos;
  } else if (q.size() >= 2) {
    current = q[q.size() - 1].pos;
    previous = q[q.size() - 2].pos;
  }
  const Vector3 prevBall = ball->prevPosition;
  const Vector3 ballPos = ball->position();
  const float side = static_cast<float>(tableSide);
  // Measures how far the racket is behind the ball, before and now; the gap must shrink. On side 1
  // with the racket still at 1.5 and the ball going from 1.2 to 1.3, it falls from 0.3 to 0.2, so
  // a held racket can also meet the ball.
  const bool closing = (previous.z - prevBall.z) * side > (current.z - ballPos.z) * side;
  if (!closing) return;
  const RacketSettings::Racket* def = racketDef();
  const float width = def != nullptr ? def->paddleWidth : 0.4f;
  if (DoTheyIntersect(previous, current, {width * 0.6857753f, 1.2018681f, 0.6f}, prevBall, ballPos)) {
    HitBall();
  }
}

void TableTennisHumanPlayerRacket::HitBall() {
  if (!ball) {
    engine::Log::Error("ball=null");
    return;
  }
  const RacketSettings::Racket* def = racketDef();
  if (def == nullptr) {
    engine::Log::Error("TableTennisHumanPlayerRacket: no racket definition; the stroke is not played");
    return;
  }
  // The overload called below clears the member, while the timescale at the end still needs this
  // ball's new flight.
  engine::Ref<PhysicsBall> hitBall = ball;
  if (serveHelper.isInServe && racket) {
    const Vector3 b = hitBall->position();
    // The toss may be below the racket at the moment of the stroke; the serve ball is raised to
    // racket height, never lowered.
    hitBall->SetPosition({b.x, std::max(b.y, racket->position().y), b.z});
  }
  bool fired = false;
  // The serve flag is read here, before the resets below clear it.
  const HitBallParams shot = def->Shot(CalculateVelocityFromGestureTracker(), tableSide, hitBall->position(),
                                       serveHelper.isInServe, markerHits, fired);
  const bool played = HitBall(shot);
  serveHelper.Reset();
  if (fire) fire->gameObject()->SetActive(false);
  if (MatchDisplay* shown = display()) {
    shown->HideBallMarker();
    // A fire shot lights the ball's fire, every other shot puts it out.
    shown->SetBallFollowerFire(played && fired);
  }
  gestureTracker.Clear();
  // The game's pace is changed for the flight except in a multiplayer match, where it is left as
  // it is.
  if (played && MatchParameters::InitParameters()->matchType != MatchType::MultiPlayer) {
    ZbGameTime::SetGameTimescale(racket_timing::HumanTimescale(hitBall->flightSequence, pingTime));
  }
}

bool TableTennisHumanPlayerRacket::HitBall(const HitBallParams& shot) {
  if (!ball) return false;
  PhysicsBall& b = *ball;
  const BallStrike strike(*this, b, shot.isServe);
  // A refused launch returns before anything is cleared or reported, so the ball stays with this
  // player.
  if (!strike.LaunchRacketShot(rally().analytic, serveFlight, shot)) return false;
  if (shot.isServe) serveHelper.Reset();
  HitBallParams reported = shot;
  reported.ballPosition = b.position();
  // The ball is let go before the report goes out, so code that runs during the report finds this
  // player without one.
  ball.Reset();
  strike.Report(reported);
  serveHelper.isInServe = false;
  if (MatchDisplay* shown = display()) shown->SetBallFollowerFire(false);
  return true;
}

void TableTennisHumanPlayerRacket::AwaitServe() {
  ball.Reset();
  if (MatchDisplay* shown = display()) {
    shown->HideBallMarker();
    shown->SetBallFollowerFire(false);
  }
}

void TableTennisHumanPlayerRacket::BallRemovedFromGame() {
  ball.Reset();
  // Clearing the serve state along with the ball keeps the next coming ball from being judged by
  // the serve's rules.
  serveHelper.Reset();
  if (MatchDisplay* shown = display()) shown->HideBallMarker();
}

engine::Routine TableTennisHumanPlayerRacket::MoveToPos(Vector3 end, float speed) {
  if (!racket) co_return;
  const Vector3 start = racket->position();
  // A speed of zero or less gives no duration: the loop is skipped and the racket jumps to the
  // end. Otherwise 1.2 m at 2 m/s takes 0.6 s, and after 0.15 s the racket is a quarter of the
  // way.
  const float duration = speed > 0.0f ? (end - start).magnitude() / speed : 0.0f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await engine::NextFrame{};
    // At the rally's pace, so the autopilot meets the ball at the top of its bounce.
    elapsed += engine::Time::deltaTime() * ZbGameTime::frameShare();
    // The racket may have gone while the routine waited for the frame, so it is checked again
    // after each wait.
    if (!racket) co_return;
    racket->SetPosition(start + (end - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
  }
  if (racket) racket->SetPosition(end);
}
