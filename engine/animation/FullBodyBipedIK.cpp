#include "engine/animation/FullBodyBipedIK.h"

#include <algorithm>

#include "engine/Transform.h"

namespace engine {

void FullBodyBipedIK::Solve() {
  const Ref<Transform> hand = rightArm.lastBone();
  if (!hand) return;
  const float weight = std::clamp(rightHandEffector.positionWeight, 0.0f, 1.0f);
  if (weight <= 0.0f) return;
  hand->SetPosition(Vector3::Lerp(hand->position(), rightHandEffector.position, weight));
}

void FullBodyBipedIK::OnEnable() {
  if (!solving_.IsRunning()) solving_ = StartCoroutine(SolveAtEndOfFrames());
}

Routine FullBodyBipedIK::SolveAtEndOfFrames() {
  for (;;) {
    co_await WaitForEndOfFrame{};
    if (enabled()) Solve();
  }
}

}  // namespace engine
