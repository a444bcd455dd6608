#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "match/flight/FlightSequence.h"

namespace engine {
class Animator;
class FullBodyBipedIK;
}  // namespace engine
class HitAnimationInfo;
class KineticPlanElement;
class MoveAnimationInfo;
class PhysicsBall;
class MatchControllerInterface;

// The queue of body animations of a full-body player, on the body object (the one with the
// Animator). It plays its elements one after another, starting each when its predecessor has
// finished, and hands the engine's passes to the playing one: Update starts and removes
// elements, OnAnimatorMove is the root-motion pass (the animator's root motion is never applied
// by the engine; the elements move the body), LateUpdate the after-update pass.
//
// Elements come from NewElement and go back to the plan once removed (made reusable at the next
// Update, so a callback of a removed element may still finish safely): a warm plan allocates
// nothing. The searches along the ball's flight are class operations.
class KineticPlan : public engine::Component {
 public:
  // Where the body stands and faces, and after how many seconds.
  struct TransformState {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity();
    float duration = 0;
  };

  struct SearchParams {
    engine::Vector3 startPos;
    engine::Quaternion startRot;
    engine::Vector3 endPos;
    int maxDepth = 0;
    const HitAnimationInfo* hitAnimation = nullptr;

    static SearchParams FromStartToEndPos(engine::Vector3 startPos, engine::Vector3 endPos, engine::Quaternion startRot,
                                          const HitAnimationInfo* hitAnimation);
  };

  struct AnimSearchInfo {
    float maxDistanceInDesiredDirection = 0;
    const MoveAnimationInfo* info = nullptr;
  };

  // A chain of move animations that brings the body to a target.
  struct AnimSearchSolution {
    engine::Vector3 startPosition;
    engine::Quaternion startRotation;
    engine::Vector3 positionChange;
    engine::Vector3 desiredPositionChange;
    FloatRange xAdjustRange;
    FloatRange zAdjustRange;
    int steps = 0;
    std::vector<const MoveAnimationInfo*> animList;
    float totalDuration = 0;

    engine::Vector3 adjust() const;
    float xAdjust() const;
    float zAdjust() const;
    bool hits() const;
    bool overshoots() const;
    engine::Vector3 GetError() const;
    float penalty() const;
    engine::Vector3 endPosition() const;
    std::string name() const;
    void AddSegment(const MoveAnimationInfo& animation);
    void RemoveLastSegment();
    void CloneFromSolution(const AnimSearchSolution& s) { *this = s; }
    void CloneFromSolutionIfBetter(const AnimSearchSolution& s) {
      if (s.penalty() < penalty()) *this = s;
    }
  };

  // Result of a search along the ball's flight for the moment a stroke's racket meets the ball.
  struct HitPoint {
    FlightSequence::FlightPlanStage* stage = nullptr;  // the searched stage, owned by the ball's flight
    float maxTime = 0;                                 // stage time of the chosen hit
    float minReachFlightTime = 0;
    engine::Vector3 minReachPosition;
    float maxReachFlightTime = 0;
    engine::Vector3 maxReachPosition;
    engine::Vector3 maxPosition;  // the ball at the chosen hit
    bool foundHitPosition = false;
    engine::Vector3 hitAnimationStartPosition;  // where the body stands, on the ground, as the stroke starts
    float speedToPosition = 0;                  // m/s; 0 when a lunge suffices
    float flightTimeWhenHit = 0;                // sequence time of the hit
    float minApproachOptional = 0;
  };

  std::vector<std::unique_ptr<KineticPlanElement>> kineticPlan;  // element 0 is the one playing
  bool dontMove = false;                                         // the root-motion pass is not handed on
  engine::Ref<MatchControllerInterface> match;

  KineticPlan();
  ~KineticPlan() override;

  engine::Ref<engine::Transform> cachedTransform();
  engine::Ref<engine::Animator> cachedAnimator();
  engine::Ref<engine::FullBodyBipedIK> ik() const;
  KineticPlanElement* activeElement() const { return kineticPlan.empty() ? nullptr : kineticPlan.front().get(); }
  int Count() const { return static_cast<int>(kineticPlan.size()); }

  // A fresh element of type T (defaults restored), reused from removed ones when there is one.
  template <class T>
  std::unique_ptr<T> NewElement();
  void AddElement(std::unique_ptr<KineticPlanElement> element);
  // With more than one element, removes Count - 1 from cancelFrom on (callers pass 1).
  void CancelAllPendingElements(int cancelFrom);
  // Empties the queue, speed 1, and idles (whatever goToIdle says).
  void CancelAll(bool goToIdle);
  void GoToIdle();
  TransformState GetTransformStateAfterAllAnimationsFinish();
  template <class T>
  T* GetFirstElementOfType() const;
  template <class T>
  int indexOfElementOfType() const;

  void Update() override;
  void OnAnimatorMove() override;
  void LateUpdate() override;

  // Searches (see the implementation for the rules of each).
  static AnimSearchSolution FindPathToGetToPosition(const SearchParams& p);
  static float FindMaxDistanceInDesiredDirection(engine::Vector3 positionChange, FloatRange xAdjustRange,
                                                 FloatRange zAdjustRange, engine::Vector3 direction);
  static float FindMinDistanceInDesiredDirection(engine::Vector3 positionChange, FloatRange xAdjustRange,
                                                 FloatRange zAdjustRange, engine::Vector3 direction);
  static float FindMaxDistanceInDesiredDirection(const MoveAnimationInfo& info, engine::Vector3 direction);
  static float FindMinDistanceInDesiredDirection(const MoveAnimationInfo& info, engine::Vector3 direction);

  static HitPoint FindHitPointMinimizeZIncludeSpeed(const PhysicsBall& ball, float mySideOfTheTable, float symDeltaTime,
                                                    const HitAnimationInfo* hitInfo, engine::Vector3 playerPosition,
                                                    float maxHitAnimatorSpeed, float maxSpeed, float maxJumpSpeed,
                                                    FloatRange xAdjustRange, FloatRange zAdjustRange, bool debug);
  static HitPoint FindClosestPointMinimizeZIncludeSpeed(const PhysicsBall& ball, float mySideOfTheTable,
                                                        float symDeltaTime, const HitAnimationInfo* hitInfo,
                                                        engine::Vector3 playerPosition, float maxHitAnimatorSpeed,
                                                        float maxSpeed, float maxJumpSpeed);
  static HitPoint FindHitPointMaximizeReacheabilityIncludeSpeed(const PhysicsBall& ball, float mySideOfTheTable,
                                                                float symDeltaTime, const HitAnimationInfo* hitInfo,
                                                                engine::Vector3 playerPosition,
                                                                float maxHitAnimatorSpeed, float maxSpeed,
                                                                float maxJumpSpeed);
  static HitPoint FindHitPoint(const PhysicsBall& ball, float mySideOfTheTable, float symDeltaTime,
                               const HitAnimationInfo* hitInfo);
  static HitPoint FindHitPointMinimizeZ(const PhysicsBall& ball, float mySideOfTheTable, float symDeltaTime,
                                        const HitAnimationInfo* hitInfo, engine::Vector3 playerPosition,
                                        float maxHitAnimatorSpeed);
  static HitPoint FindHitPointClosestToPlayer(const PhysicsBall& ball, float mySideOfTheTable, float symDeltaTime,
                                              const HitAnimationInfo* hitInfo, engine::Vector3 player);
  static HitPoint FindHitPoint(const PhysicsBall& ball, float mySideOfTheTable, float symDeltaTime,
                               const HitAnimationInfo* hitInfo, engine::Vector3 player, float maxVelocity);

 private:
  void Retire(std::unique_ptr<KineticPlanElement> element);
  static bool IsOfType(const KineticPlanElement& element, const std::type_info& type);

  engine::Ref<engine::Transform> cachedTransform_;
  engine::Ref<engine::Animator> cachedAnimator_;
  // Removed elements: retired until the next Update, then free for NewElement.
  std::vector<std::unique_ptr<KineticPlanElement>> retired_;
  std::vector<std::unique_ptr<KineticPlanElement>> free_;
};

template <class T>
std::unique_ptr<T> KineticPlan::NewElement() {
  for (size_t i = free_.size(); i-- > 0;) {
    if (!IsOfType(*free_[i], typeid(T))) continue;
    std::unique_ptr<T> reused(static_cast<T*>(free_[i].release()));
    free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(i));
    *reused = T();
    return reused;
  }
  return std::make_unique<T>();
}

template <class T>
T* KineticPlan::GetFirstElementOfType() const {
  for (const auto& e : kineticPlan) {
    // Asked several times a frame: a final type is told by its exact type, without a cast search.
    if constexpr (std::is_final_v<T>) {
      if (IsOfType(*e, typeid(T))) return static_cast<T*>(e.get());
    } else if (auto* t = dynamic_cast<T*>(e.get())) {
      return t;
    }
  }
  return nullptr;
}

template <class T>
int KineticPlan::indexOfElementOfType() const {
  for (size_t i = 0; i < kineticPlan.size(); ++i) {
    const KineticPlanElement* e = kineticPlan[i].get();
    if constexpr (std::is_final_v<T>) {
      if (IsOfType(*e, typeid(T))) return static_cast<int>(i);
    } else if (dynamic_cast<const T*>(e) != nullptr) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The elements the templates above create and destroy; it includes this file back, which pragma once skips.
#include "match/kinetic/KineticPlanElement.h"  // IWYU pragma: export
