/*
 * Measures an animation by playing it on a body and writes the results into its database record,
 * and can also loop a single move or hit as a preview. An import starts in ImportAnimation,
 * collects per-frame motion in OnAnimatorMove and is advanced in LateUpdate until EndImport closes
 * it and calls back. While an import runs it takes both of those hooks, and the preview gets them
 * only otherwise. Measurements are relative to the pose saved in Start, so Start must have run
 * first. Both modes change the global time scale.
 */
#include "tools/benches/KineticAnimationImport.h"

#include <algorithm>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyBipedIK.h"
#include "match/kinetic/KineticAnimationInfo.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementMove.h"
#include "match/table/Table.h"
#include "tools/ToolOptions.h"

using engine::Quaternion;
using engine::Vector3;

KineticAnimationImport::KineticAnimationImport() : moveElement_(std::make_unique<KineticElementMove>()) {}

KineticAnimationImport::~KineticAnimationImport() = default;

MoveAnimationInfo* KineticAnimationImport::moveAnimInfo() const {
  const auto db = KineticAnimationInfoDB::instance();
  return db ? db->GetOrCreateAnimationByEnum(animEnum) : nullptr;
}

HitAnimationInfo* KineticAnimationImport::hitAnimInfo() const {
  // Null for a plain move as well as for a missing record, so callers use it to ask whether the
  // chosen animation is a hit.
  return dynamic_cast<HitAnimationInfo*>(moveAnimInfo());
}

void KineticAnimationImport::SetImportingAnimation(MoveAnimationInfo* info) {
  // The whole state is replaced, so no time, wait or delta of the previous import leaks into the
  // next. A null record means that no import runs.
  importingAnimationState = ImportAnimationState{};
  importingAnimationState.importingAnimation = info;
}

engine::Ref<engine::Animator> KineticAnimationImport::cachedAnimator() {
  if (!animator_) animator_ = GetComponent<engine::Animator>();
  return animator_;
}

engine::Ref<engine::FullBodyBipedIK> KineticAnimationImport::ik() const {
  return GetComponent<engine::FullBodyBipedIK>();
}

void KineticAnimationImport::Start() {
  // This pose is the origin of the imported changes and the one the body returns to before an
  // import and when the preview stops.
  initialPosition = transform()->position();
  initialRotation = transform()->rotation();
  initialScale = transform()->localScale();
  moveElement_->startPosition = initialPosition;
  moveElement_->startRotation = initialRotation;
}

void KineticAnimationImport::ResetTransformToInitial() {
  transform()->SetPosition(initialPosition);
  transform()->SetRotation(initialRotation);
  transform()->SetLocalScale(initialScale);
}

Vector3 KineticAnimationImport::GetPositionChange() const {
  // Expressed in the body's starting frame, so the record does not depend on where it faced: a
  // body turned half round that walks 1 m along negative z has moved 1 m forward.
  return Quaternion::Inverse(initialRotation) * (transform()->position() - initialPosition);
}

Quaternion KineticAnimationImport::GetRotationChange() const {
  // The change multiplies from the left: change * initial rotation gives the present rotation.
  return transform()->rotation() * Quaternion::Inverse(initialRotation);
}

Vector3 KineticAnimationImport::GetHitHandPositionChange() const {
  if (!hitHandTransform) return Vector3::zero();
  // Measured from the body's starting position, not from where the hand itself started.
  return Quaternion::Inverse(initialRotation) * (hitHandTransform->position() - initialPosition);
}

void KineticAnimationImport::ImportAnimation(MoveAnimationInfo* info, ImportDone onDone) {
  if (!engine::Application::isPlaying() || info == nullptr) {
    if (onDone) onDone(ImportResult::NotRunning);
    return;
  }
  // A callback may start another import; the latest call wins.
  while (importingAnimation() != nullptr) EndImport(ImportResult::Cancelled);
  // Stored only after the loop, since EndImport hands out and clears whatever callback is set.
  onDoneImportingAnimation = std::move(onDone);
  ResetTransformToInitial();
  if (const engine::Ref<engine::Animator> anim = cachedAnimator()) anim->Play(info->animatorStateName, 0, 0.0f);
  // Read after any earlier import has ended and put its own scale back; otherwise the import scale
  // would be saved as the normal one.
  timeScaleBeforeImport_ = engine::Time::timeScale();
  engine::Time::SetTimeScale(importTimeScale);
  // The copy is made with the record's real type, because copying a hit as a plain move would cut
  // off its hit values.
  if (const auto* hit = dynamic_cast<const HitAnimationInfo*>(info)) {
    recordBeforeImport_ = std::make_unique<HitAnimationInfo>(*hit);
  } else {
    recordBeforeImport_ = std::make_unique<MoveAnimationInfo>(*info);
  }
  SetImportingAnimation(info);
  // Cleared only after the backup copy, so a cancelled import gets its old checkpoints back.
  info->checkpoints.clear();
}

void KineticAnimationImport::EndImport(ImportResult result) {
  MoveAnimationInfo* info = importingAnimation();
  // Any end other than Done puts the record back as it was, through the hit type when it is one,
  // so that the hit values are restored too.
  if (info != nullptr && result != ImportResult::Done && recordBeforeImport_) {
    auto* hit = dynamic_cast<HitAnimationInfo*>(info);
    const auto* hitBefore = dynamic_cast<const HitAnimationInfo*>(recordBeforeImport_.get());
    if (hit != nullptr && hitBefore != nullptr) {
      *hit = *hitBefore;
    } else {
      *info = *recordBeforeImport_;
    }
  }
  recordBeforeImport_.reset();
  SetImportingAnimation(nullptr);
  engine::Time::SetTimeScale(timeScaleBeforeImport_);
  // The callback is taken out, and the import fully closed, before it is called, so it may start
  // another import. The member is then set to null because a moved-from std::function has no
  // defined content.
  const ImportDone done = std::move(onDoneImportingAnimation);
  onDoneImportingAnimation = nullptr;
  if (done) done(result);
}

const char* KineticAnimationImport::ResultName(ImportResult result) {
  switch (result) {
    case ImportResult::Done: return "done";
    case ImportResult::Cancelled: return "cancelled";
    case ImportResult::TimedOut: return "timed out";
    case ImportResult::NotRunning: return "not running";
  }
  return "unknown";
}

void KineticAnimationImport::ApplyRootMotion() {
  const engine::Ref<engine::Animator> anim = cachedAnimator();
  if (!anim) return;
  transform()->SetPosition(transform()->position() + anim->deltaPosition());
  // The frame's turn multiplies from the left, matching the order used by GetRotationChange.
  transform()->SetRotation(anim->deltaRotation() * transform()->rotation());
}

void KineticAnimationImport::OnAnimatorMove() {
  if (importingAnimation() != nullptr) {
    // Read before the root motion is applied, so the differences taken afterwards are what this
    // frame's root motion did to the racket and the hand. The import uses them to step back to the
    // exact hit moment.
    const Vector3 racketPosition = racketCenterTransform ? racketCenterTransform->position() : Vector3::zero();
    const Quaternion racketRotation =
        racketCenterTransform ? racketCenterTransform->rotation() : Quaternion::identity();
    const Quaternion handRotation = hitHandTransform ? hitHandTransform->rotation() : Quaternion::identity();
    ApplyRootMotion();
    ImportAnimationState& state = importingAnimationState;
    if (racketCenterTransform) {
      state.lastRacketCenterDeltaPosition = racketCenterTransform->position() - racketPosition;
      state.lastRacketCenterDeltaRotation = Quaternion::Inverse(racketRotation) * racketCenterTransform->rotation();
    }
    if (hitHandTransform) {
      state.lastHitHandDeltaRotation = Quaternion::Inverse(handRotation) * hitHandTransform->rotation();
    }
    return;
  }
  if (moveElementPlaying) {
    moveElement_->ApplyFrameMotion();
    // Set again on each frame, so a changed moveTimeScale takes effect during play.
    engine::Time::SetTimeScale(moveTimeScale);
  } else {
    ApplyRootMotion();
  }
}

void KineticAnimationImport::UpdateImportAnimation() {
  MoveAnimationInfo* info = importingAnimation();
  if (info == nullptr) return;
  ImportAnimationState& state = importingAnimationState;
  const engine::Ref<engine::Animator> anim = cachedAnimator();
  const engine::Animator::StateInfo now = anim ? anim->GetCurrentAnimatorStateInfo(0) : engine::Animator::StateInfo{};
  if (!anim || !now.IsName(info->animatorStateName)) {
    // Counted in unscaled time, so the timeout does not depend on the import's time scale.
    state.stateWait += engine::Time::unscaledDeltaTime();
    if (state.stateWait >= stateTimeout) {
      engine::Log::Error("The animator did not play the state " + info->animatorStateName + " within " +
                         ToolOptions::Fixed(stateTimeout) + " s; the import of it ends unfinished");
      EndImport(ImportResult::TimedOut);
    }
    return;
  }
  // From here on the state is playing; duration adds up only such frames.
  const float dt = engine::Time::deltaTime();
  const float clip = info->clipLength;
  const float norm = now.normalizedTime;
  const float d0 = state.duration;
  state.duration += dt;
  const float window = info->adjustmentsTimeWindow.min;
  // The checkpoint lies a little before the adjustment window, or a fifth into the clip if there
  // is none: a window from 0.5 s gives 0.45 s, and a 2 s clip without one gives 0.4 s.
  const float threshold = window > 0.0f ? 0.9f * window : 0.2f * clip;
  // Only one frame can cross the threshold, so an import records a single checkpoint. Its time is
  // the frame's own, for example 0.46 when the step goes from 0.44 past 0.45.
  if (d0 < threshold && threshold <= state.duration) {
    KineticAnimationInfo::CheckpointInfo checkpoint;
    checkpoint.positionChange = GetPositionChange();
    checkpoint.rotationChange = GetRotationChange();
    checkpoint.hitHandPositionChange = GetHitHandPositionChange();
    checkpoint.time = state.duration;
    info->checkpoints.push_back(checkpoint);
  }
  // True on the frame whose animation time passes the hit time.
  if (auto* hit = dynamic_cast<HitAnimationInfo*>(info);
      hit != nullptr && state.prevNormTime * clip <= hit->hitTime && hit->hitTime < norm * clip) {
    // How far into the frame the hit fell: a hit at 0.50 s after a previous 0.48 s, with a 0.04 s
    // frame, gives 0.5. A frame without length counts as its end.
    const float f = dt > 0.0f ? std::clamp((hit->hitTime - state.prevNormTime * clip) / dt, 0.0f, 1.0f) : 1.0f;
    const Quaternion toInitial = Quaternion::Inverse(initialRotation);
    const Vector3 racket = racketCenterTransform ? racketCenterTransform->position() : Vector3::zero();
    const Quaternion racketRotation =
        racketCenterTransform ? racketCenterTransform->rotation() : Quaternion::identity();
    const Quaternion handRotation = hitHandTransform ? hitHandTransform->rotation() : Quaternion::identity();
    // Takes back the part of the last root motion that came after the hit: with f at 0.5 half of
    // the racket's step is removed, with f at 1 nothing.
    hit->hitPosition = toInitial * (racket - state.lastRacketCenterDeltaPosition * (1.0f - f) - initialPosition);
    // The same step back for rotations. The blend runs from the full frame's turn at f = 0 to no
    // turn at f = 1, and its inverse undoes that much.
    hit->handRotationAtHit =
        toInitial * Quaternion::Inverse(Quaternion::Lerp(state.lastHitHandDeltaRotation, Quaternion::identity(), f)) *
        handRotation;
    hit->racketRotationAtHit =
        toInitial *
        Quaternion::Inverse(Quaternion::Lerp(state.lastRacketCenterDeltaRotation, Quaternion::identity(), f)) *
        racketRotation;
  }
  // Both must hold: the clip has reached its end and the state has played for a quarter longer
  // than its length, so a 2 s clip is finished after 2.5 s at the earliest.
  if (norm >= 1.0f && state.duration >= 1.25f * clip) {
    // The callback may start the next import, whose fresh state keeps its own start values.
    OnUpdateImportAnimationDone();
    return;
  }
  state.prevNormTime = norm;
}

void KineticAnimationImport::OnUpdateImportAnimationDone() {
  MoveAnimationInfo* info = importingAnimation();
  if (info == nullptr) return;
  // Written before EndImport, which forgets the record; the Done result keeps these values.
  info->positionChange = GetPositionChange();
  info->rotationChange = GetRotationChange();
  EndImport(ImportResult::Done);
}

void KineticAnimationImport::Update() {
  const MoveAnimationInfo* info = moveAnimInfo();
  if (info == nullptr) return;
  moveElement_->useSmoothStep = useSmoothStep;
  // The sideways and depth adjustments are relative to the body, so they are turned by the start
  // rotation. Each control runs from -1 to 1 over the animation's own range.
  moveElement_->adjustPosition = moveElement_->startRotation * Vector3(info->xAdjustRange.LerpMinMax(xAdjust), 0.0f,
                                                                       info->zAdjustRange.LerpMinMax(zAdjust));
  moveElement_->adjustAngle = info->angleAdjustRange.LerpMinMax(angleAdjust);
}

Vector3 KineticAnimationImport::StartMovePosition() const {
  Vector3 position = initialPosition;
  if (const auto* hit = dynamic_cast<const HitAnimationInfo*>(moveElement_->animInfo)) {
    // A hit starts at its least distance from the table's end, on the side where the body began; x
    // and y stay as they were.
    position.z = (initialPosition.z >= 0.0f ? 1.0f : -1.0f) * (Table::halfLength + hit->minDistanceFromTable);
  }
  return position;
}

void KineticAnimationImport::PlayMoveElement() {
  waitingBetweenPlaysTime = 0.0f;
  moveElementPlaying = true;
  const auto db = KineticAnimationInfoDB::instance();
  // The animation must be set before the start position is computed, since StartMovePosition reads
  // it to tell a hit from a move.
  moveElement_->animInfo = db ? db->GetAnimation(kinetic_names::NameOf(animEnum)) : nullptr;
  moveElement_->startPosition = StartMovePosition();
  engine::Time::SetTimeScale(moveTimeScale);
  // A paused element is still active and simply goes on once the time scale is back; only a
  // finished or new one is started.
  if (!moveElement_->isActive) moveElement_->OnStart(transform());
}

void KineticAnimationImport::StopMoveElement() {
  moveElementPlaying = false;
  ResetTransformToInitial();
  if (const engine::Ref<engine::Animator> anim = cachedAnimator()) anim->Play("Idle");
}

void KineticAnimationImport::PauseMoveElement() {
  moveElementPlaying = false;
  // Stopping time freezes the pose, whereas StopMoveElement sends the body back to its start and
  // to Idle.
  engine::Time::SetTimeScale(0.0f);
}

void KineticAnimationImport::LateUpdate() {
  if (importingAnimation() != nullptr) {
    UpdateImportAnimation();
    return;
  }
  moveElement_->AfterFrameUpdate();
  if (!moveElementPlaying) return;
  const engine::Ref<engine::FullBodyBipedIK> solver = ik();
  // Between two rounds the hand is released from the IK, and the next round starts once the pause
  // has passed.
  if (!moveElement_->isActive) {
    if (solver) solver->SetEnabled(false);
    waitingBetweenPlaysTime += engine::Time::deltaTime();
    if (waitingBetweenPlaysTime > durationBetweenLoop) PlayMoveElement();
    return;
  }
  const HitAnimationInfo* hit = hitAnimInfo();
  // Only a hit has a hand target to correct; a plain move plays without the IK.
  if (hit == nullptr || !solver || !hitHandTransform) return;
  solver->SetEnabled(true);
  const Quaternion r = moveElement_->startRotation;
  // The hit point without adjustment, followed by the adjustment turned into world space by the
  // body's start rotation.
  const Vector3 p = StartMovePosition() + r * hit->hitPosition;
  const Vector3 a = r * (Vector3::right() * hit->xHitAdjustRange.LerpMinMax(xHitAdjust) +
                         Vector3::up() * hit->yHitAdjustRange.LerpMinMax(yHitAdjust) +
                         Vector3::forward() * hit->zHitAdjustRange.LerpMinMax(zHitAdjust));
  const Vector3 offset = (p + a) - p;
  // Expresses the offset in the hand's frame at the hit and applies it with the hand's present
  // rotation, so it swings along with the hand. When the hand has its hit rotation, this equals
  // the world offset.
  const Vector3 local = hitHandTransform->TransformDirection(Quaternion::Inverse(r * hit->handRotationAtHit) * offset);
  // The weight comes from the animator, so the animation decides when the correction fades in and
  // out; without an animator it is 0.
  const float w = cachedAnimator() ? cachedAnimator()->GetFloat("IKWeight") : 0.0f;
  solver->rightHandEffector.positionWeight = w;
  const auto db = KineticAnimationInfoDB::instance();
  const float m = db ? std::clamp(db->globalPosInfluenceWithIKWeight.Evaluate(w), 0.0f, 1.0f) : 0.0f;
  // Blends the two offsets: m at 0 gives the one that turns with the hand, m at 1 the fixed world
  // offset.
  solver->rightHandEffector.position = hitHandTransform->position() + local + (offset - local) * m;
}
