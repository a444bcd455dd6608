#include "match/kinetic/KineticServeHitElement.h"

#include <algorithm>

#include "core/ZbGameTime.h"
#include "engine/animation/Animator.h"

void KineticServeHitElement::OnStart(const engine::Ref<engine::Transform>& body) {
  animTime = 0.0f;
  KineticElementMove::OnStart(body);
}

void KineticServeHitElement::AfterFrameUpdate() {
  const engine::Ref<engine::Animator> anim = animator();
  if (!anim || !isActive) return;
  const float step = ZbGameTime::deltaTime() * animatorSpeed;
  animTime += step;
  const HitAnimationInfo* hit = hitInfo();
  const float rest = std::max((hit != nullptr ? hit->hitTime : 0.0f) - animTime, 0.0f);
  if (rest - step <= 0.0f && !anim->IsInTransition(0) && onHitDelegate) {
    OnHitDelegate callback = std::move(onHitDelegate);
    onHitDelegate = nullptr;
    callback(*this);
  }
}
