#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/kinetic/HitAnimationsStateEnum.h"
#include "match/kinetic/HitPlan.h"
#include "match/kinetic/KineticAnimationsStateEnum.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/kinetic/KineticPlan.h"
#include "match/kinetic/KineticServeHitElement.h"
#include "match/shot/HitParamsDB.h"
#include "match/shot/PlayerSkillType.h"

namespace engine {
class Animator;
}
class HitAnimationInfo;
class KineticElementMove;
class PhysicsBall;
class MatchControllerInterface;
class TableTennisPlayerBase;
struct StrokeStart;

// Turns a player's intentions into elements of its kinetic plan: hit plans for an incoming ball
// (one per candidate stroke), the chosen stroke with its approach, default swings, the replay of
// a remote player's stroke, the serve sequence and a miss approach. A scene component on the
// player object; the body (kinetic plan and animator) is a child of it.
//
// Not here yet: the overloads that take a swipe tracker (the human player hands on the swipe's
// vector to the swipe-vector forms).
class PlayerAnimationsController : public engine::Component {
 public:
  using HitAnimationParams = ::HitAnimationParams;
  using HitPlan = ::HitPlan;

  struct ServeStartMoveParams {
    ServeMoveAnimationsStateEnum startServeEnum = ServeMoveAnimationsStateEnum::ServeMoveLeft;
    float animationSpeed = 1.0f;
    bool useMoveFromDB = true;  // not read
  };

  struct KeysInputData {
    engine::Vector3 moveDirection;
    // From the keys A (left), E (right), O (back) and comma (forward), plus the on-screen
    // direction buttons' shared direction.
    static KeysInputData GetNewKeysInput();
  };

  std::vector<HitAnimationParams> hitAnimations;
  std::vector<HitAnimationParams> backHitAnimations;
  std::vector<ServeStartMoveParams> serveStartAnim;
  ServeStartMoveParams serveMoveLeft;
  ServeStartMoveParams serveMoveRight;
  ServeStartMoveParams serveGetUp;
  ServeStartMoveParams serveWait;
  bool useClosestAnimationIndex = true;  // not read
  float animatorSpeed = 2.0f;
  float maxMoveSpeed = 1.5f;
  float maxJumpSpeed = 1.5f;
  float maxMoveAnimatorSpeed = 1.5f;  // not read
  float crossFadeDuration = 0.0f;
  float maxVelocity = 4.0f;  // not read
  int hitAnimationIndex = 0;
  float maxHitAnimatorSpeed = 5.0f;
  bool useIK = false;
  FloatRange xAdjustRange;
  FloatRange zAdjustRange;
  engine::Ref<MatchControllerInterface> match;

  // A replayed stroke's positions must lie within this distance of the table's centre (metres).
  static constexpr float kMaxReplayDistance = 8.0f;

  // The animator of the first child that has one.
  engine::Ref<engine::Animator> cachedAnimator();

  // backHitAnimations when the swipe's z has the sign of this object's z, else hitAnimations.
  const std::vector<HitAnimationParams>& GetHitList(engine::Vector3 firstToLastSwipePoint) const;

  // One plan per entry of the list, found or not. The forms with `out` reuse its storage.
  void CreateHitPlans(const std::vector<HitAnimationParams>& hitList, KineticPlan& kineticPlan, const PhysicsBall& ball,
                      float symDeltaTime, bool comeClose, std::vector<HitPlan>& out);
  std::vector<HitPlan> CreateHitPlans(const std::vector<HitAnimationParams>& hitList, KineticPlan& kineticPlan,
                                      const PhysicsBall& ball, float symDeltaTime, bool comeClose);
  std::vector<HitPlan> CreateHitPlans(bool isBackHit, KineticPlan& kineticPlan, const PhysicsBall& ball,
                                      float symDeltaTime, bool comeClose);
  std::vector<HitPlan> CreateHitPlans(engine::Vector3 firstToLastSwipePoint, KineticPlan& kineticPlan,
                                      const PhysicsBall& ball, float symDeltaTime, bool comeClose);
  // The found plan of the lowest group, then the least sideways move; null when none qualifies.
  const HitPlan* ChooseHitPlan(const std::vector<HitPlan>& hitPlans) const;
  engine::Quaternion GetRotationForHitPlan(const HitPlan& plan) const;

  // Queues the approach and the stroke of a chosen plan.
  void AddHitAnimation(KineticPlan& kineticPlan, const HitPlan& plan, const engine::Ref<PhysicsBall>& ball,
                       KineticElementHit::OnHitDelegate onHitDelegate);
  // Default swings: backhand or forehand by where the ball (or the direction) lies.
  void AddHitAnimation(KineticPlan& kineticPlan, const PhysicsBall* ball, const TableTennisPlayerBase& player);
  void AddHitAnimation(KineticPlan& kineticPlan, engine::Vector3 directionToHit, const TableTennisPlayerBase& player);
  // Replays a remote player's stroke. A message with a value that is not finite, or a position
  // farther than kMaxReplayDistance from the table, is refused with a warning: nothing is queued
  // and false returned.
  bool AddHitAnimation(KineticPlan& kineticPlan, const StrokeStart& mswipe, float symDeltaTime,
                       const engine::Ref<PhysicsBall>& ball, KineticElementHit::OnHitDelegate onHitDelegate,
                       const TableTennisPlayerBase& player);
  // The entry at hitAnimationIndex of the list GetHitList chooses; none for an empty list.
  std::optional<HitAnimationParams> GetCurrentHitParams(engine::Vector3 firstToLastSwipePoint) const;

  // Serve sequence.
  void FillStartServePlan(engine::Vector3 startServePosition, KineticPlan& kineticPlan);
  void FillPlanWithServePosition(KineticPlan& kineticPlan);
  void TossBallInAir(KineticPlan& kineticPlan, float animationSpeed, KineticServeHitElement::OnHitDelegate onToss);
  void FillServeToss(ServeHitAnimationsStateEnum hitEnum, KineticPlan& kineticPlan,
                     KineticServeHitElement::OnHitDelegate onToss, float hitTime, bool shouldWait,
                     float optionalTimeScale);
  void FillServeMoveLeftPlan(KineticPlan& kineticPlan, bool isInCrouch, float zPos);
  void FillServeMoveRightPlan(KineticPlan& kineticPlan, bool isInCrouch, float zPos);
  void FillStandUp(KineticPlan& kineticPlan, float zPos);
  void FillServeMoveSideways(KineticPlan& kineticPlan, ServeMoveAnimationsStateEnum moveEnum, float walkSpeed,
                             float zPos);
  void FillServeWait(KineticPlan& kineticPlan);
  float serveStepLeftDistance();
  float serveStepRightDistance();

  // Miss approach.
  std::vector<HitPlan> CreateMissPlans(const std::vector<HitPlan>& hitPlans, KineticPlan& kineticPlan,
                                       const PhysicsBall& ball, float symDeltaTime, bool comeClose);
  const HitPlan* ChooseMissPlan(const std::vector<HitPlan>& plans) const;
  void FillPlanForMiss(KineticPlan& kineticPlan, const HitPlan& chosenMissPlan, const PhysicsBall& ball);

  // Keyboard hops and stroke pairs.
  const MoveAnimationInfo* GetMoveAnimInfoForKeysInput(const KeysInputData& keys) const;
  static engine::Vector3 GetMoveOffesetForKeysInput(const KeysInputData& keys, const MoveAnimationInfo* record);
  std::unique_ptr<KineticElementMove> GetNewKineticMoveAnimation(KineticPlan& kineticPlan);
  std::optional<HitAnimationParams> GetPairAnimationParams(const HitAnimationInfo* hitInfo) const;

 private:
  void QueueServeStep(KineticPlan& kineticPlan, const MoveAnimationInfo* record, float speed, bool pinZ,
                      bool pinThroughout, float zPos);
  void QueueDefaultSwing(KineticPlan& kineticPlan, HitAnimationsStateEnum stroke);

  engine::Ref<engine::Animator> cachedAnimator_;
};
