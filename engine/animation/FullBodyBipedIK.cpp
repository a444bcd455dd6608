#include "engine/animation/FullBodyBipedIK.h"

#include <algorithm>

#include "engine/Transform.h"

namespace engine {

void FullBodyBipedIK::Solve() {
  Effector& effector = rightHandEffector;
  if (effector.target) {
    effector.position = effector.target->position();
    effector.rotation = effector.target->rotation();
  }
  const Ref<Transform> hand = rightArm.lastBone();
  if (!hand) return;
  const float positionWeight = std::clamp(effector.positionWeight, 0.0f, 1.0f);
  const float rotationWeight = std::clamp(effector.rotationWeight, 0.0f, 1.0f);
  if (positionWeight > 0.0f) hand->SetPosition(Vector3::Lerp(hand->position(), effector.position, positionWeight));
  if (rotationWeight > 0.0f) hand->SetRotation(Quaternion::Slerp(hand->rotation(), effector.rotation, rotationWeight));
}

void FullBodyBipedIK::OnEnable() {
  if (!solving_.IsRunning()) solving_ = StartCoroutine(SolveAtEndOfFrames());
}

Routine FullBodyBipedIK::SolveAtEndOfFrames() {
  for (;;) {
    co_await WaitForEndOfFrame{};
    if (!enabled()) continue;
    Solve();
    if (onPostUpdate) onPostUpdate();
  }
}

}  // namespace engine
