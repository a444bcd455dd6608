/*
 * Swings its object between a displaced start and a target by running time up and down between 0
 * and 1. StartPointing resets that state, Update advances it and Place turns it into a position.
 * Passing 1 reverses the swing and starts Ripple, which animates the ring.
 */
#include "screens/PointTo.h"

#include <algorithm>

#include "core/math/MathEx.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "screens/UITools.h"
#include "ui/Sprite.h"
#include "ui/Tween.h"

void PointTo::StartPointing(engine::Ref<engine::Transform> pointTo, engine::Vector3 displace) {
  gameObject()->SetActive(true);
  UITools::SetActive(pointer, true);
  pointToTransform = pointTo;
  displaceWorld = displace;
  time = 0.0f;
  direction = 1;
  Place();
}

void PointTo::Hide() {
  gameObject()->SetActive(false);
  UITools::SetActive(pointer, false);
}

// A blend of 0 gives target + displaceWorld and 1 gives the target itself. The target's position
// is read again on each call, so the swing follows a target that moves.
void PointTo::Place() {
  if (!pointToTransform) return;
  const engine::Vector3 target = pointToTransform->position();
  const engine::Vector3 start = target + displaceWorld;
  const float h = std::clamp(MathEx::Hermite(time), 0.0f, 1.0f);
  transform()->SetPosition(start + (target - start) * h);
  if (pointer) {
    pointer->transform()->SetLocalScale(engine::Vector3::one());
    pointer->SetAlpha(0.0f);
    pointer->transform()->SetPosition(target);
  }
}

void PointTo::Update() {
  time += engine::Time::unscaledDeltaTime() * static_cast<float>(direction);
  if (time > 1.0f) {
    direction = -1;
    Place();
    StartCoroutine(Ripple());
    return;
  }
  if (time < 0.0f) direction = 1;
  Place();
}

engine::Routine PointTo::Ripple() {
  if (!pointer) co_return;
  pointer->SetAlpha(0.5f);
  ui::TweenScale::Begin(pointer->gameObject(), 0.5f, engine::Vector3(4, 4, 1));
  ui::TweenAlpha::Begin(pointer->gameObject(), 0.5f, 0.0f);
  co_await engine::WaitForSeconds{0.5f};
  // The ring may have gone during the half second of waiting, so the reference is tested again
  // before use.
  if (!pointer) co_return;
  pointer->transform()->SetLocalScale(engine::Vector3::one());
  pointer->SetAlpha(0.0f);
}
