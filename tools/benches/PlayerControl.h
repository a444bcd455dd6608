#pragma once

#include <vector>

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/input/GestureTracker.h"
#include "match/kinetic/HitAnimationsStateEnum.h"
#include "match/kinetic/KineticPlan.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/shot/HitParamsDB.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class Arrow;
class BallShooter;
class HitAnimationInfo;
class KineticElementHit;
class PhysicsBall;
class QualityLabel;

// A playable test player against the ball machine, on a character with a kinetic plan: keyboard
// hops, a mouse swipe that plans and queues the stroke, and at the hit moment the return shot,
// aimed by the swipe and powered by its timing against the bounce on the player's half.
//
// The widget toolkit's sprites (power bar, arrow widgets, marker sprite) are plain values here
// (powerBarFill, arrowHeight, arrow2Fill, arrowAngle, markerSpriteFill): the headless tool scene
// has nothing to draw them with. The search and its flight model are the bench's own.
class PlayerControl : public engine::Component {
 public:
  // One stroke the planning may choose.
  struct HitAnimationParams {
    HitAnimationsStateEnum hitEnum = HitAnimationsStateEnum::BackhandTopspin1Hit1;
    int group = 0;  // lower wins
    bool useHitFromDB = true;
    HitParamsDB::HitType type = HitParamsDB::HitType::TopspinHit;
    FloatRange strengthRange;
    FloatRange heightAboveNetRange;
    FloatRange spinRange;
    bool useHeightMinMax = false;
    FloatRange heightMin;
    FloatRange heightMax;
    FloatRange hitSpeedRange;  // max: the fastest acceptable stroke speed
    // Speed boundaries from the incoming speed; the return shot does not use them.
    bool bounceOff = false;
    float maxPower = 0.0f;
    bool minPowerOn = false;
    float minPowerAddition = 0.0f;
    float strength = 0.0f;
    float heightAboveNet = 0.0f;
    float spin = 0.0f;
    float powerStrength = 0.5f;
    float powerHeight = 0.2f;
  };

  // One candidate of the hit planning.
  struct HitPlan {
    const HitAnimationInfo* hitInfo = nullptr;  // owned by the animation database
    KineticPlan::AnimSearchSolution animSearchSolution;
    float moveAnimSpeed = 0.0f;
    float hitAnimSpeed = 0.0f;
    engine::Vector3 startAnimPosition;
    HitAnimationParams hitParams;
    float hitFlightTime = 0.0f;
    KineticPlan::HitPoint hitPoint;
    int hitIndex = 0;
  };

  struct ClosestAnimation {
    HitAnimationParams p;
    float distance = 0.0f;
    bool found = false;
    int index = 0;
    HitAnimationParams hitParams;
  };

  engine::Ref<BallShooter> shooter;
  engine::Ref<PhysicsBall> ball;
  std::vector<HitAnimationParams> hitAnimations;
  std::vector<HitAnimationParams> backHitAnimations;
  bool useIK = false;
  bool usePowerControl = false;
  float startPower = 0.5f;
  bool updatePowerContiually = true;
  bool timeIsPower = false;
  bool alwaysShowArrow = false;
  FloatRange arrowHeightRange;
  FloatRange mouseSpeedRange;
  FloatRange timeMultRange;
  float animatorSpeed = 1.0f;
  float maxMoveSpeed = 3.0f;
  float maxHitAnimatorSpeed = 5.0f;
  float symDeltaTime = 0.1f;
  float crossFadeDuration = 0.05f;
  engine::Ref<engine::Camera> camera;
  engine::Vector3 cameraOffset;
  float cameraSpeed = 3.0f;
  engine::Ref<engine::Transform> marker;
  engine::Ref<engine::Transform> marker1;
  engine::Ref<Arrow> arrow;
  engine::Ref<QualityLabel> qualityLabel;
  // Objects whose renderer's material gets the ball's screen position as "_x" and "_y".
  std::vector<engine::Ref<engine::Transform>> updateBallPos;

  // Carried with the scene; nothing reads them.
  int hitType = 0;
  bool useClosestAnimationIndex = false;
  float cameraDamp = 1.0f;
  float maxVelocity = 4.0f;
  float returnLimit = 0.5f;
  float maxMoveDistance = 0.0f;
  float minAnimSpeed = 0.0f;
  int count = 0;
  engine::Vector3 lastHitPoint;

  GestureTracker gestureTracker;
  bool isInGesture = false;
  bool ballFlyingTowardsMe = false;
  float desiredPower = 1.0f;
  float perfectHitTime = 0.0f;
  float timeWhenHit = 0.0f;
  engine::Vector3 hitPosition;
  engine::Vector3 playerPositionWhenHit;
  std::vector<HitAnimationParams> hitList;
  int hitAnimationIndex = 0;
  engine::Vector3 prevMousePosition;

  // The displays.
  float powerBarFill = 0.0f;
  int arrowHeight = 0;  // pixels
  float arrow2Fill = 0.0f;
  float arrowAngle = 0.0f;  // degrees about the screen axis
  float markerSpriteFill = 0.0f;

  // What the last planning and return did, for the tool's report.
  float reactionTime = 0.0f;     // normalised reaction time of the last queued stroke
  bool lastPlanMissed = false;   // no candidate worked: the miss swing
  engine::Vector3 lastAimPoint;  // the last return's aim point
  float lastReturnSpeed = 0.0f;
  float lastReturnStrength = 0.0f, lastReturnHeight = 0.0f, lastReturnSpin = 0.0f;
  float lastReturnAdvance = 0.0f;  // seconds the last return's flight was advanced
  int returns = 0;

  void OnShotBall();
  void TryToHit();
  void HitButtonPressed();
  void GoToHit(bool shouldHit);
  void UpdatePower(float timing);
  void OnHitDelegate(KineticElementHit& hit);
  void HitBall(KineticElementHit& hit);
  engine::Vector3 GetPositionToAimFor(engine::Vector3 ballPos) const;
  float GetTiming() const { return timeWhenHit - perfectHitTime; }
  // 1 within 0.05 s of the perfect moment, 0 from 0.2 s on; negative when early.
  float GetNormSpeed() const;
  // The timing quality, unsigned.
  float TimingQuality() const;

  // The hit planning.
  void GoToHit2(bool shouldHit, bool comeClose);
  const std::vector<HitAnimationParams>& GetHitList() const;
  KineticPlan::HitPoint HitPoint(const HitAnimationInfo* hitInfo);
  ClosestAnimation GetClosestAnimationIndex(const std::vector<HitAnimationParams>& list);
  // The candidates of the last planning, in list order.
  const std::vector<HitPlan>& candidates() const { return candidates_; }
  // The animator speed of a plan's moves: maxMoveSpeed ÷ (distance ÷ available time); a move of
  // no length (or no time) plays at maxMoveSpeed.
  static float MoveAnimSpeed(float maxMoveSpeed, float desiredDistance, float available);
  // The normalised reaction time of a stroke; 0 when the window has no width.
  static float NormalizedReactionTime(float hitFlightTime, float moveDuration, float moveAnimSpeed, float hitTime,
                                      float maxHitAnimatorSpeed, float flightTime);
  // The index of the chosen plan among plans (see the choice rules), -1 for none.
  static int ChoosePlan(const std::vector<HitPlan>& plans);

  FlightInitialConditionsSearch& search() { return search_; }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Ref<KineticPlan> kineticPlan();
  float side() const;
  const FlightSequence::FlightPlanStage* MyStage() const;
  void UpdateKeyboardHops();
  void UpdateCamera();
  void QueueMissSwing();

  engine::Ref<KineticPlan> kineticPlan_;
  FlightInitialConditionsSearch search_;
  MagnusForceAndAirResistanceSquaredBallFlight symFlight_;
  std::vector<HitPlan> candidates_;
};
