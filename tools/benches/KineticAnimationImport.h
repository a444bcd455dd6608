#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "match/kinetic/HitAnimationsStateEnum.h"
#include "match/kinetic/KineticAnimationsStateEnum.h"

namespace engine {
class Animator;
class FullBodyBipedIK;
class Transform;
}  // namespace engine
class HitAnimationInfo;
class KineticElementMove;
class MoveAnimationInfo;

// Sits on a character model with its animator and full-body IK. An import plays one animation
// and measures it into its record of the kinetic animation database: the root's displacement and
// turn, one checkpoint, and for strokes the racket centre and the hand and racket turns at the hit
// moment, all in the frame of the pose the character had when the component first ran. The
// preview plays the animation chosen by animEnum through a move element with the adjustments
// applied, again after a pause, and for strokes steers the right hand to the adjusted hit point.
//
// An import that does not finish leaves its record and the engine time scale as they were: it
// ends as timed out once the animator has spent stateTimeout unscaled seconds out of the named
// state, and a new import cancels a running one. Every import ends with one call of its callback.
class KineticAnimationImport : public engine::Component {
 public:
  enum class ImportResult {
    Done,        // measured into the record
    Cancelled,   // another import replaced it
    TimedOut,    // the animator did not play the named state
    NotRunning,  // nothing started: no record, or the scene is not running
  };
  using ImportDone = std::function<void(ImportResult)>;

  struct ImportAnimationState {
    MoveAnimationInfo* importingAnimation = nullptr;
    float duration = 0.0f;
    engine::Vector3 lastRacketCenterDeltaPosition;
    engine::Quaternion lastRacketCenterDeltaRotation = engine::Quaternion::identity();
    engine::Quaternion lastHitHandDeltaRotation = engine::Quaternion::identity();
    float prevNormTime = 0.0f;
    float stateWait = 0.0f;  // unscaled seconds with the animator out of the named state
  };

  engine::Ref<engine::Transform> hitHandTransform;
  engine::Ref<engine::Transform> racketCenterTransform;
  KineticAnimationsStateEnum animEnum = KineticAnimationsStateEnum::HopLeftShort;
  float importTimeScale = 0.5f;
  // Unscaled seconds out of the named state after which an import ends as timed out (0 or less:
  // at the first frame without it).
  float stateTimeout = 2.0f;
  float moveTimeScale = 1.0f;
  float durationBetweenLoop = 0.5f;
  float xAdjust = 0.0f, zAdjust = 0.0f, angleAdjust = 0.0f;
  float xHitAdjust = 0.0f, yHitAdjust = 0.0f, zHitAdjust = 0.0f;
  bool useSmoothStep = false;
  // For the developer's tool; nothing here reads them.
  std::vector<HitAnimationsStateEnum> importHits, compareHits;
  bool doLoopAnim = false;

  engine::Vector3 initialPosition;
  engine::Quaternion initialRotation = engine::Quaternion::identity();
  engine::Vector3 initialScale{1, 1, 1};
  ImportAnimationState importingAnimationState;
  ImportDone onDoneImportingAnimation;
  bool moveElementPlaying = false;
  float waitingBetweenPlaysTime = 0.0f;

  KineticAnimationImport();
  ~KineticAnimationImport() override;

  // Starts measuring info; onDone is called once, when the import ends in whichever way.
  void ImportAnimation(MoveAnimationInfo* info, ImportDone onDone);
  void PlayMoveElement();
  void StopMoveElement();
  void PauseMoveElement();
  KineticElementMove& GetMoveElement() { return *moveElement_; }

  // The database record of animEnum (made when missing) as a move, or null when it is no move.
  MoveAnimationInfo* moveAnimInfo() const;
  // The same record as a stroke, or null.
  HitAnimationInfo* hitAnimInfo() const;
  MoveAnimationInfo* importingAnimation() const { return importingAnimationState.importingAnimation; }
  // A fresh state holding only info.
  void SetImportingAnimation(MoveAnimationInfo* info);
  engine::Ref<engine::Animator> cachedAnimator();
  engine::Ref<engine::FullBodyBipedIK> ik() const;

  void ResetTransformToInitial();
  engine::Vector3 GetPositionChange() const;
  engine::Quaternion GetRotationChange() const;
  engine::Vector3 GetHitHandPositionChange() const;
  engine::Vector3 StartMovePosition() const;
  void UpdateImportAnimation();
  void OnUpdateImportAnimationDone();
  // "done", "cancelled", "timed out" or "not running".
  static const char* ResultName(ImportResult result);

  void Start() override;
  void Update() override;
  void OnAnimatorMove() override;
  void LateUpdate() override;

 private:
  void ApplyRootMotion();
  // Ends the running import: the record as it was before unless done, the time scale as it was
  // before, then the callback.
  void EndImport(ImportResult result);

  std::unique_ptr<KineticElementMove> moveElement_;
  engine::Ref<engine::Animator> animator_;
  float timeScaleBeforeImport_ = 1.0f;
  // The record as it was when the running import started (a stroke keeps its hit fields).
  std::unique_ptr<MoveAnimationInfo> recordBeforeImport_;
};
