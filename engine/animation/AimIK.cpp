#include "engine/animation/AimIK.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine {

void AimIK::Solve() {
  if (!bone) return;
  const float w = std::clamp(weight, 0.0f, 1.0f);
  if (w <= 0.0f) return;
  const Vector3 toTarget = targetPosition - bone->position();
  const Vector3 aimed = bone->rotation() * axis;
  constexpr float kTooShort = 1e-10f;
  if (toTarget.sqrMagnitude() < kTooShort || aimed.sqrMagnitude() < kTooShort) return;
  const Quaternion turn = Quaternion::FromToRotation(aimed, toTarget);
  const Quaternion from = bone->rotation();
  bone->SetRotation(Quaternion::Slerp(from, turn * from, w));
}

void AimIK::OnEnable() {
  if (!solving_.IsRunning()) solving_ = StartCoroutine(SolveAtEndOfFrames());
}

Routine AimIK::SolveAtEndOfFrames() {
  for (;;) {
    co_await WaitForEndOfFrame{};
    if (enabled()) Solve();
  }
}

}  // namespace engine
