/*
 * Turns lists of authored moves, arrow keys and clicks into elements of a kinetic plan.
 * GoToPosition fills moveList from a path search, and Play queues that list while adding up where
 * it should end. Update compares the character with that end each frame, then queues a swing or a
 * single hop from the input. Both ways of moving look their animation up by enum and skip it when
 * the database has no entry.
 */
#include "tools/benches/MoveListDemo.h"

#include <algorithm>
#include <cstdlib>

#include "core/math/Vector3Ex.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/kinetic/KineticElementMove.h"
#include "match/kinetic/KineticPlan.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
const MoveAnimationInfo* Move(KineticAnimationsStateEnum value) {
  const auto db = KineticAnimationInfoDB::instance();
  return db ? db->GetAnimation(kinetic_names::NameOf(value)) : nullptr;
}
}  // namespace

void MoveListDemo::Play() {
  if (!kineticPlan || !startPositionTransform) return;
  // p is the displacement from the start in world axes and r the turn relative to the start
  // rotation; both grow move by move.
  Vector3 p = Vector3::zero();
  Quaternion r = Quaternion::identity();
  const Vector3 s = startPositionTransform->position();
  const Quaternion q0 = startPositionTransform->rotation();
  transform()->SetPositionAndRotation(s, q0);
  for (size_t i = 0; i < moveList.size(); ++i) {
    const MoveSegment& segment = moveList[i];
    const MoveAnimationInfo* move = Move(segment.animation);
    if (move == nullptr) continue;
    std::unique_ptr<KineticElementMove> element = kineticPlan->NewElement<KineticElementMove>();
    const Quaternion q = q0 * r;
    // The first move is pinned to the planned start. In relative mode the later ones begin
    // wherever the character really is, so playback errors carry over instead of being corrected
    // at each start.
    if (i == 0 || !relativeCoordinates) {
      element->startPosition = s + p;
      element->startRotation = q;
      element->startFromCurrentPosition = false;
    } else {
      element->startFromCurrentPosition = true;
    }
    element->crossFadeDuration = crossFadeDuration;
    element->animInfo = move;
    // In left-right mode the adjustment cancels the clip's own depth: a positionChange.z of 0.3
    // gets -0.3 and the sum is 0. The segment's own adjustments are then ignored.
    const Vector3 adjustment = goLeftRight ? Vector3(0, 0, -move->positionChange.z)
                                           : Vector3(move->xAdjustRange.LerpMinMax(segment.xAdjust), 0,
                                                     move->zAdjustRange.LerpMinMax(segment.zAdjust));
    element->adjustPosition = q * adjustment;
    element->useDesiredEnd = useDesiredEnd;
    // The step uses q, the heading at the start of the move; the move's own turn goes into r
    // afterwards and affects the next move.
    p = p + q * (move->positionChange + adjustment);
    element->desiredEndPosition = s + p;
    r = r * move->rotationChange;
    kineticPlan->AddElement(std::move(element));
  }
  endPosition = s + p;
  endRotation = q0 * r;
}

bool MoveListDemo::GoToPosition() {
  if (!kineticPlan || !startPositionTransform || !endPositionTransform) return false;
  KineticPlan::SearchParams params;
  params.startPos = startPositionTransform->position();
  params.startRot = startPositionTransform->rotation();
  params.endPos = Vector3Ex::OnGround(endPositionTransform->position(), 0.0f);
  params.maxDepth = 5;
  params.hitAnimation = nullptr;
  const KineticPlan::AnimSearchSolution solution = KineticPlan::FindPathToGetToPosition(params);
  numStepsToFind = solution.steps;
  moveList.clear();
  // Left set, this flag would make Play ignore the adjustments stored below.
  goLeftRight = false;
  for (const MoveAnimationInfo* move : solution.animList) {
    if (move == nullptr) continue;
    // One pair of adjustments serves the whole path. An empty solution leaves the list empty and
    // the method still returns true.
    moveList.push_back({KineticAnimationInfoDB::GetEnumForAnimation(*move), solution.xAdjust(), solution.zAdjust()});
  }
  return true;
}

void MoveListDemo::Update() {
  engine::Time::SetTimeScale(timeScale);
  positionError = endPosition - transform()->position();
  if (!kineticPlan) return;
  const float dt = engine::Time::deltaTime();
  const float verticalRaw = (engine::Input::GetKey(engine::KeyCode::UpArrow) ? 1.0f : 0.0f) -
                            (engine::Input::GetKey(engine::KeyCode::DownArrow) ? 1.0f : 0.0f);
  // At a dt of 0.02 the value moves by at most 0.06 a frame, so going from 0 to 1 takes about a
  // third of a second.
  vertical_ += std::clamp(verticalRaw - vertical_, -3.0f * dt, 3.0f * dt);
  const float horizontal = (engine::Input::GetKey(engine::KeyCode::RightArrow) ? 1.0f : 0.0f) -
                           (engine::Input::GetKey(engine::KeyCode::LeftArrow) ? 1.0f : 0.0f);

  const int hitIndex = kineticPlan->indexOfElementOfType<KineticElementHit>();
  // A swing at the head of the plan blocks the click; one waiting further back does not.
  if (engine::Input::GetMouseButtonDown(0) && hitIndex != 0) {
    kineticPlan->CancelAllPendingElements(1);
    hOffsetIndex = 0;
    const auto db = KineticAnimationInfoDB::instance();
    if (!db) return;
    std::unique_ptr<KineticElementHit> hit = kineticPlan->NewElement<KineticElementHit>();
    hit->animInfo = db->GetOrCreateHitAnimationByEnum(hitEnum);
    hit->startFromCurrentPosition = true;
    hit->adjustHandToHitPosition = false;
    hit->crossFadeDuration = crossFadeDuration;
    kineticPlan->AddElement(std::move(hit));
    return;
  }
  // Both arrows held together also give 0 and restart the walk through the lists.
  if (horizontal == 0.0f) {
    hOffsetIndex = 0;
    offset = Vector3::zero();
    return;
  }
  offset = Vector3(horizontal, 0, vertical_);
  if (const KineticPlanElement* playing = kineticPlan->activeElement()) {
    // With length 0.5, elapsed time 0.49, speed 1 and dt 0.0167 the sum is 0.5067, so the next hop
    // is queued during the last frame of the current one, provided nothing else waits.
    const bool endsThisFrame = playing->length() <= playing->ellapsedTime + playing->animatorSpeed * dt;
    if (!endsThisFrame || kineticPlan->Count() != 1) return;
  }
  if (hitIndex > 0) return;
  kineticPlan->CancelAllPendingElements(1);
  const int s = offset.x >= 0 ? 1 : -1;
  const int c = hOffsetIndex < 0 ? -1 : 1;
  // The sign is the side and the size the place in its list. Holding right gives 1, 2, 3;
  // switching to left then gives -1, not 2.
  hOffsetIndex = s == c ? hOffsetIndex + c : s;
  const std::vector<KineticAnimationsStateEnum>& list = hOffsetIndex < 0 ? leftKeyAnims : rightKeyAnims;
  if (list.empty()) return;
  // Index 4 in a list of 3 gives entry 2, so the last hop repeats. The subtraction relies on the
  // index being nonzero and the list not empty, both settled above.
  const size_t entry = std::min(static_cast<size_t>(std::abs(hOffsetIndex)), list.size()) - 1;
  const MoveAnimationInfo* move = Move(list[entry]);
  if (move == nullptr) return;
  std::unique_ptr<KineticElementMove> element = kineticPlan->NewElement<KineticElementMove>();
  element->animInfo = move;
  element->animatorSpeed = animatorSpeed;
  element->useDesiredEnd = true;
  // The depth chosen with up and down replaces the clip's own z change instead of being added to
  // it.
  element->desiredEndPosition =
      transform()->position() + transform()->rotation() * Vector3(move->positionChange.x, move->positionChange.y,
                                                                  move->zAdjustRange.LerpMinMax(offset.z));
  element->startFromCurrentPosition = true;
  element->crossFadeDuration = crossFadeDuration;
  kineticPlan->AddElement(std::move(element));
}
