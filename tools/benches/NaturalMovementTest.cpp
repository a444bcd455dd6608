/*
 * Moves a character by setting its animator's speed parameters and applying the root motion that
 * comes back. Update takes the speeds from the arrow keys or from steering, then handles the
 * trigger keys. OnAnimatorMove shifts the transform, and the next steering step measures the
 * remaining distance from there, which closes the loop.
 */
#include "tools/benches/NaturalMovementTest.h"

#include <algorithm>
#include <cmath>

#include "core/math/Vector3Ex.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"

using engine::Vector3;

namespace {
// An input axis from two keys, moved towards its raw value at 3 units a second.
float Smoothed(float current, engine::KeyCode negative, engine::KeyCode positive, float dt) {
  // Holding both keys gives 0, the same as holding neither.
  const float raw = (engine::Input::GetKey(positive) ? 1.0f : 0.0f) - (engine::Input::GetKey(negative) ? 1.0f : 0.0f);
  // At 60 frames a second a step is at most 0.05, so going from 0 to 1 takes about 20 frames. The
  // clamp lands on the raw value without overshooting.
  return current + std::clamp(raw - current, -3.0f * dt, 3.0f * dt);
}
}  // namespace

engine::Ref<engine::Animator> NaturalMovementTest::animator() {
  // Looked up again on later calls for as long as none has been found.
  if (!animator_) animator_ = GetComponent<engine::Animator>();
  return animator_;
}

void NaturalMovementTest::Start() {
  if (auto anim = animator()) anim->Play("Move");
}

void NaturalMovementTest::Update() {
  const engine::Ref<engine::Animator> anim = animator();
  if (!anim) return;
  const float dt = engine::Time::deltaTime();
  if (goToPosition) {
    UpdateGoToPosition();
  } else {
    horizontal_ = Smoothed(horizontal_, engine::KeyCode::LeftArrow, engine::KeyCode::RightArrow, dt);
    vertical_ = Smoothed(vertical_, engine::KeyCode::DownArrow, engine::KeyCode::UpArrow, dt);
    anim->SetFloat("SpeedX", horizontal_);
    anim->SetFloat("SpeedY", vertical_);
  }
  spaceCooldown -= dt;
  if (spaceCooldown > 0.0f) return;
  // The first held key in list order wins, so a later entry gets no turn while an earlier key
  // stays down.
  for (const TriggerConfig& config : triggers) {
    if (!engine::Input::GetKey(config.key)) continue;
    spaceCooldown = 0.4f;
    anim->SetTrigger(config.trigger);
    break;
  }
}

void NaturalMovementTest::UpdateGoToPosition() {
  const engine::Ref<engine::Animator> anim = animator();
  if (!anim) return;
  // Height is dropped, so only the distance on the floor counts.
  const Vector3 d = Vector3Ex::OnGround(position - transform()->position(), 0.0f);
  const float length = d.magnitude();
  // Avoids dividing by zero when the body stands on the target, which minDistance alone would not
  // prevent if set to 0.
  const Vector3 direction = length <= 1e-5f ? Vector3::zero() : d / length;
  if (length < minDistance) {
    anim->SetFloat("SpeedX", 0.0f);
    anim->SetFloat("SpeedY", 0.0f);
    return;
  }
  const float step = acceleration * engine::Time::deltaTime();
  // The parameter itself stores the speed between frames. Its limit is the distance left on that
  // axis, so 0.5 m left in z caps SpeedY at 0.5 and the body slows as it arrives.
  anim->SetFloat("SpeedY", std::clamp(anim->GetFloat("SpeedY") + direction.z * step, -std::fabs(d.z), std::fabs(d.z)));
  anim->SetFloat("SpeedX", std::clamp(anim->GetFloat("SpeedX") + direction.x * step, -std::fabs(d.x), std::fabs(d.x)));
}

void NaturalMovementTest::OnAnimatorMove() {
  const engine::Ref<engine::Animator> anim = animator();
  if (!anim) return;
  const Vector3 change = anim->deltaPosition();
  // With speedMult 1, a curve value of 0 leaves the step as it is and a value of 1 doubles it.
  transform()->SetPosition(transform()->position() +
                           change * (1.0f + anim->GetFloat("AdjustmentsTimeWindow") * speedMult));
  transform()->SetRotation(transform()->rotation() * anim->deltaRotation());
  const float dt = engine::Time::deltaTime();
  // Taken from the animator's own step, before the boost; a frame of zero length gives 0.
  lastSpeed = dt > 0.0f ? change.magnitude() / dt : 0.0f;
  engine::Log::Info("Speed " + std::to_string(lastSpeed));
}
