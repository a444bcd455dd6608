/*
 * Lets a bench player return balls with mouse swipes and hop about with the keyboard. OnShotBall
 * marks a ball as incoming; Update then collects the swipe, asks for a stroke once it has two
 * points, and keeps the power display current. When the stroke meets the ball, OnHitDelegate calls
 * HitBall, which turns the swipe, the timing and the power into launch values and overwrites the
 * ball's flight. The gesture tracker, ballFlyingTowardsMe and desiredPower carry the state between
 * these steps, so the swipe must last until HitBall has taken its aim.
 */
#include "tools/benches/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "core/math/Vector3Ex.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/flight/FlightSimulator.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/kinetic/KineticElementMove.h"
#include "match/table/Table.h"
#include "presentation/hud/Arrow.h"
#include "tools/benches/BallShooter.h"

using engine::Quaternion;
using engine::Vector3;

void PlayerControl::Awake() {
  // The bench's own search and flight model, never the match's shared ones: speeds from 0 to
  // 25 m/s in 10 steps, a height window up to 10 m and a 0.1 s step.
  search_.velocityMagnitudeBoundaries = {0.0f, 25.0f, 10};
  search_.heightBoundaries.max = 10.0f;
  // The search keeps the address of this component's own member, so the two must live and stay in
  // place together.
  search_.symFlight = &symFlight_;
  search_.symDeltaTime = 0.1f;
}

engine::Ref<KineticPlan> PlayerControl::kineticPlan() {
  if (!kineticPlan_) kineticPlan_ = GetComponent<KineticPlan>();
  return kineticPlan_;
}

// A player exactly at z = 0 counts as on the positive side.
float PlayerControl::side() const { return transform()->position().z >= 0.0f ? 1.0f : -1.0f; }

// Null without a ball or when no stage of its flight starts on this side, so callers check the
// result.
const FlightSequence::FlightPlanStage* PlayerControl::MyStage() const {
  return ball ? ball->flightSequence.GetStageThatStartsFromTableSide(side()) : nullptr;
}

// 1 up to 0.05 s from the perfect time, then falling evenly to 0 at 0.2 s. A hit 0.125 s off gives
// 1 - 0.075 / 0.15 = 0.5.
float PlayerControl::TimingQuality() const {
  const float dt = std::fabs(perfectHitTime - timeWhenHit);
  return 1.0f - std::clamp((dt - 0.05f) / 0.15f, 0.0f, 1.0f);
}

// The sign tells early from late and the size is the quality: 0.125 s early gives -0.5, the same
// amount late gives 0.5, and a perfect hit gives 1.
float PlayerControl::GetNormSpeed() const {
  const float q = TimingQuality();
  return timeWhenHit < perfectHitTime ? -q : q;
}

void PlayerControl::OnShotBall() {
  if (arrow) arrow->gameObject()->SetActive(false);
  ballFlyingTowardsMe = true;
  // With power control the power starts from nothing and Update builds it up.
  desiredPower = usePowerControl ? 0.0f : startPower;
  GoToHit2(false, false);
}

void PlayerControl::TryToHit() {
  const engine::Ref<KineticPlan> plan = kineticPlan();
  // Asks for a stroke only while none is in the plan, and needs two gesture points because one has
  // no direction.
  if (plan && plan->GetFirstElementOfType<KineticElementHit>() == nullptr && gestureTracker.Count() > 1) {
    GoToHit2(true, false);
  }
}

void PlayerControl::HitButtonPressed() { GoToHit2(true, false); }

void PlayerControl::GoToHit(bool shouldHit) { GoToHit2(shouldHit, false); }

void PlayerControl::UpdatePower(float timing) {
  if (usePowerControl) return;
  const auto db = HitParamsDB::instance();
  const HitParamsDB::Hit* hit = db ? db->GetHit(HitParamsDB::HitType::TopspinHit) : nullptr;
  const FlightSequence::FlightPlanStage* stage = MyStage();
  if (hit == nullptr || stage == nullptr) return;
  const float n = hit->GetNormTiming(timing, *stage);
  // Turns normalised timings of -1, 0 and 1 into powers of 1, 0.5 and 0, so an earlier hit is a
  // stronger one. HitBall uses the reverse of this mapping.
  desiredPower = 1.0f - (n + 1.0f) * 0.5f;
}

void PlayerControl::OnHitDelegate(KineticElementHit& hit) {
  // The aim is read from the gesture, so it is cleared only afterwards. HitBall returns early
  // without a ball, and the clear here covers that case.
  HitBall(hit);
  gestureTracker.Clear();
}

Vector3 PlayerControl::GetPositionToAimFor(Vector3 ballPos) const {
  const Vector3 s = gestureTracker.CalculateFirstToLastPoint();
  const bool nearIsPositive = transform()->position().z >= 0.0f;
  // Without a swipe the aim is the centre line, halfway along the opposite half of the table.
  if (s.sqrMagnitude() < 1e-10f) return {0.0f, 0.0f, (nearIsPositive ? -0.5f : 0.5f) * Table::halfLength};
  const float endLine = nearIsPositive ? -Table::halfLength : Table::halfLength;
  // A swipe with no depth has no slope to carry over: it aims straight down the length.
  const float slope = s.z != 0.0f ? s.x / s.z : 0.0f;
  // The factor 0.75 draws the aim in towards the centre line. The clamp limits the ball's x alone,
  // not the sum.
  const float x =
      0.75f * (std::clamp(ballPos.x, -Table::halfwidth, Table::halfwidth) + slope * std::fabs(endLine - ballPos.z));
  return {x, 0.0f, endLine};
}

void PlayerControl::HitBall(KineticElementHit& hit) {
  if (arrow) arrow->gameObject()->SetActive(false);
  if (shooter) engine::Time::SetTimeScale(shooter->timeScale);
  ballFlyingTowardsMe = false;
  // The arrow, time scale and incoming flag are already reset at this point, even when there is no
  // ball.
  if (!ball) return;
  FlightSequence& flight = ball->flightSequence;
  // The hit time, current time and contact point are copied out now, because the flight they come
  // from is overwritten further down.
  const float tHit = hit.flightTimeWhenHit;
  const float now = flight.flightTime;
  const Vector3 p = flight.PositionAt(tHit);

  lastAimPoint = GetPositionToAimFor(p);
  const Vector3 aim = Vector3Ex::OnGround(lastAimPoint - p, 0.0f);
  const float aimLength = aim.magnitude();
  const Vector3 direction = aimLength < 1e-5f ? Vector3::zero() : aim / aimLength;

  const std::vector<HitAnimationParams>& list = hitList;
  HitAnimationParams entry;
  if (!list.empty()) {
    const int n = static_cast<int>(list.size());
    // Wraps the index both ways: with three entries, 4 picks entry 1 and -1 picks entry 2. An
    // empty list leaves the default entry.
    entry = list[static_cast<size_t>(((hitAnimationIndex % n) + n) % n)];
  }
  const float q = TimingQuality();
  float height = entry.heightAboveNetRange.Lerp(q);
  if (entry.useHeightMinMax) {
    const bool early = timeWhenHit < perfectHitTime;
    // An early hit with some quality left uses the lower range; a late hit, or one with quality 0,
    // uses the upper.
    height = (early && q > 0.0f ? entry.heightMin : entry.heightMax).Lerp(q);
  }
  float spin = entry.spinRange.Lerp(q);
  float strength = entry.strengthRange.Lerp(q);
  if (entry.useHitFromDB) {
    const auto db = HitParamsDB::instance();
    const HitParamsDB::Hit* dbHit = db ? db->GetHit(entry.type) : nullptr;
    const FlightSequence::FlightPlanStage* stage = MyStage();
    // If one of these is absent, the values from the list entry stand.
    if (db && dbHit != nullptr && stage != nullptr) {
      const float d = timeWhenHit - perfectHitTime;
      // Under power control the power stands in for the timing: 1, 0.5 and 0 become -1, 0 and 1.
      // The real error d still decides the quality below.
      const float timing = usePowerControl ? dbHit->timingInSecs.LerpMinMax((0.5f - desiredPower) * 2.0f) : d;
      const HitParamsDB::TimingRange* band = db->timing.GetTimingRange(d, 0.0f, 200.0f, *db);
      const float quality = band != nullptr ? band->GetQuality(db->timing.GetNormTiming(d, 200.0f), 0.0f, *db) : 0.0f;
      const HitParamsDB::HitParams shot = dbHit->GetHitParams(timing, quality, *stage, 0);
      strength = shot.strength;
      height = shot.heightAboveNet;
      spin = shot.spin;
    }
  }

  // Stored after the database has had its say, so these are the values the search really uses.
  lastReturnStrength = strength;
  lastReturnHeight = height;
  lastReturnSpin = spin;

  // The bench's own search: whatever bounceOff and minPowerOn say, the speeds span 0 to 25 m/s.
  search_.velocityMagnitudeBoundaries.min = 0.0f;
  search_.velocityMagnitudeBoundaries.max = 25.0f;
  search_.Setup(direction, p);
  const float angle = FlightInitialConditionsSearch::GetAngle(height, 0.02f, p);
  using Type = FlightInitialConditionsSearch::OptimumSearchType;
  const float smallest = search_.FindMaxAcceptableVelocity(angle, spin, Type::SearchMin, false).magnitude;
  const float largest = search_.FindMaxAcceptableVelocity(angle, spin, Type::SearchMax, false).magnitude;
  // Strength picks a point between the slowest and fastest acceptable speeds: 0.25 between 6 and
  // 14 m/s gives 8 m/s.
  lastReturnSpeed = smallest + strength * (largest - smallest);
  const FlightParams launch = search_.GetInitialConditions(lastReturnSpeed, angle, spin);
  // Uses the same flight model as the search, so the recorded flight matches the one the speed was
  // chosen for.
  ball->rally().simulator.FillFlightSequence(
      flight, FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(launch, &symFlight_));
  flight.Reset();
  lastReturnAdvance = std::max(tHit - now, 0.0f);
  flight.Update(lastReturnAdvance);
  ++returns;

  if (shooter) shooter->OnBallReturned();
  isInGesture = false;
  gestureTracker.Clear();
}

void PlayerControl::UpdateCamera() {
  if (!camera) return;
  const float s = hitPosition.x >= playerPositionWhenHit.x ? 1.0f : -1.0f;
  // The depth offset is mirrored with the player's side of the table.
  const float depth = transform()->position().z >= 0.0f ? cameraOffset.z : -cameraOffset.z;
  const Vector3 target = Vector3Ex::OnGround(hitPosition, 0.0f) + Vector3(s * cameraOffset.x, cameraOffset.y, depth);
  const engine::Ref<engine::Transform> t = camera->transform();
  // The factor is capped at 1, so a long frame puts the camera on the target and not past it.
  t->SetPosition(Vector3::Lerp(t->position(), target, std::clamp(engine::Time::deltaTime() * cameraSpeed, 0.0f, 1.0f)));
}

void PlayerControl::UpdateKeyboardHops() {
  using engine::Input;
  using engine::KeyCode;
  const float x = (Input::GetKey(KeyCode::A) ? -1.0f : 0.0f) + (Input::GetKey(KeyCode::E) ? 1.0f : 0.0f);
  const float z = (Input::GetKey(KeyCode::O) ? -1.0f : 0.0f) + (Input::GetKey(KeyCode::Comma) ? 1.0f : 0.0f);
  if (x == 0.0f && z == 0.0f) return;
  const auto db = KineticAnimationInfoDB::instance();
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (!db || !plan) return;
  const MoveAnimationInfo* move = nullptr;
  Vector3 displacement;
  // Sideways keys take precedence, with the depth keys only adjusting z. Depth keys alone borrow
  // the short left hop but ask for no sideways travel.
  if (x != 0.0f) {
    move = db->GetMoveAnimationByEnum(x < 0.0f ? MoveAnimationsStateEnum::HopLeft : MoveAnimationsStateEnum::HopRight);
    if (move != nullptr) {
      displacement = Vector3(move->positionChange.x, 0.0f, move->zAdjustRange.LerpMinMax(z * 0.5f));
    }
  } else {
    move = db->GetMoveAnimationByEnum(MoveAnimationsStateEnum::HopLeftShort);
    if (move != nullptr) displacement = Vector3(0.0f, 0.0f, move->zAdjustRange.LerpMinMax(z * 0.5f));
  }
  if (move == nullptr) return;

  KineticPlanElement* playing = plan->activeElement();
  const bool strokePlaying = playing != nullptr && dynamic_cast<KineticElementHit*>(playing) != nullptr;
  bool queue = false;
  // A stroke alone in the plan may have one hop queued behind it; with a second element waiting,
  // further key presses are ignored.
  if (strokePlaying && plan->Count() == 1) {
    queue = true;
  } else {
    // True if the last element runs out within this frame. With length 0.5, elapsed 0.49, speed 1
    // and a 1/60 s frame it reaches 0.507, so a held key chains hops without a gap.
    const bool endsNow =
        playing != nullptr && plan->Count() == 1 &&
        playing->length() <= playing->ellapsedTime + playing->animatorSpeed * engine::Time::deltaTime();
    if ((playing == nullptr || endsNow) && plan->GetFirstElementOfType<KineticElementHit>() == nullptr) {
      plan->CancelAllPendingElements(1);
      queue = true;
    }
  }
  if (!queue) return;
  std::unique_ptr<KineticElementMove> hop = plan->NewElement<KineticElementMove>();
  hop->animInfo = move;
  hop->animatorSpeed = animatorSpeed;
  hop->useDesiredEnd = true;
  // The displacement is in the body's own axes and is turned into world axes here, measured from
  // where the body stands now.
  hop->desiredEndPosition = transform()->position() + transform()->rotation() * displacement;
  hop->startFromCurrentPosition = true;
  hop->crossFadeDuration = crossFadeDuration;
  plan->AddElement(std::move(hop));
}

void PlayerControl::Update() {
  using engine::Input;
  const float frame = engine::Time::deltaTime();
  UpdateCamera();

  if (Input::GetMouseButtonDown(0)) {
    // Cleared before TryToHit, so points left from the previous swipe cannot set off a stroke.
    gestureTracker.Clear();
    prevMousePosition = Input::mousePosition();
    isInGesture = true;
  }
  // Runs before this frame's point is added, so it judges the swipe as it stood after the previous
  // frame.
  TryToHit();
  if (Input::GetMouseButtonUp(0)) isInGesture = false;

  UpdateKeyboardHops();

  if (isInGesture && camera && ball) {
    gestureTracker.AddScreenPos(Input::mousePosition(), *camera, Table::tablePlane, ball->flightSequence.flightTime);
  }

  const engine::Ref<KineticPlan> plan = kineticPlan();
  // Read after TryToHit, so a stroke queued in this frame already counts.
  const bool hitQueued = plan && plan->GetFirstElementOfType<KineticElementHit>() != nullptr;
  if (ballFlyingTowardsMe && ball) {
    // Power follows the ball's timing until a stroke is queued, and then keeps its value for the
    // hit.
    if (!hitQueued && updatePowerContiually && !usePowerControl) {
      if (const FlightSequence::FlightPlanStage* stage = MyStage()) {
        UpdatePower(ball->flightSequence.flightTime - stage->startTime);
      }
    }
    if (usePowerControl) {
      if (timeIsPower) {
        // Here the power grows with time, but only after the stroke has been queued.
        if (hitQueued) desiredPower += timeMultRange.min * frame;
      } else if (isInGesture && gestureTracker.Count() > 1) {
        desiredPower = mouseSpeedRange.InverseLerp(gestureTracker.FirstToLastScreen().magnitude());
      }
      powerBarFill = desiredPower;
    }
  }
  // At 60 frames a second or fewer the factor is 1 and the bar jumps to the power; at 120 it
  // closes half the gap each frame.
  powerBarFill += (desiredPower - powerBarFill) * std::clamp(frame * 60.0f, 0.0f, 1.0f);
  arrowHeight = static_cast<int>(arrowHeightRange.Lerp(powerBarFill));
  arrow2Fill = arrowHeightRange.max == 0.0f
                   ? 0.0f
                   : std::clamp(static_cast<float>(arrowHeight) / arrowHeightRange.max, 0.0f, 1.0f);
  if (gestureTracker.Count() > 1) {
    const Vector3 heading = Vector3Ex::OnGround(gestureTracker.CalculateFirstToLastPoint(), 0.0f);
    // A zero heading has no angle, so the arrow keeps its last one.
    if (heading.sqrMagnitude() > 0.0f) arrowAngle = -Quaternion::LookRotation(heading).eulerAngles().y;
  }
  markerSpriteFill = powerBarFill;
  prevMousePosition = Input::mousePosition();
  if (ballFlyingTowardsMe && ball && arrow) {
    const float t = ball->flightSequence.flightTime;
    // True when the perfect moment fell within the frame just passed: at time 1.20 with a 0.02 s
    // frame, 1.19 qualifies.
    if (perfectHitTime >= t - frame && perfectHitTime <= t) arrow->AnimateSelection();
  }
}

void PlayerControl::LateUpdate() {
  if (updateBallPos.empty() || !ball) return;
  const engine::Ref<engine::Camera> main = engine::Camera::main();
  // Both sizes are divisors below, so a camera without an area is skipped.
  if (!main || main->pixelWidth() <= 0.0f || main->pixelHeight() <= 0.0f) return;
  const Vector3 screen = main->WorldToScreenPoint(ball->transform()->position());
  for (const engine::Ref<engine::Transform>& object : updateBallPos) {
    if (!object) continue;
    if (const engine::Ref<engine::Renderer> renderer = object->GetComponent<engine::Renderer>()) {
      // The position is passed as a fraction of the view: pixel 480 of 1920 becomes 0.25.
      renderer->material.SetFloat("_x", screen.x / main->pixelWidth());
      renderer->material.SetFloat("_y", screen.y / main->pixelHeight());
    }
  }
}
