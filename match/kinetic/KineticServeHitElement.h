#pragma once

#include <functional>

#include "match/kinetic/KineticElementMove.h"

// The serve toss or the serve stroke: a recorded animation whose callback fires once, in the
// last frame before the animation reaches its hit (for the toss: release) moment.
class KineticServeHitElement final : public KineticElementMove {
 public:
  using OnHitDelegate = std::function<void(KineticServeHitElement& element)>;

  float animTime = 0.0f;  // animation time counted in the after-update pass
  OnHitDelegate onHitDelegate;

  const HitAnimationInfo* hitInfo() const { return dynamic_cast<const HitAnimationInfo*>(animInfo); }

  void OnStart(const engine::Ref<engine::Transform>& body) override;
  void AfterFrameUpdate() override;
  // Only clears isActive; the body is not written again.
  void EndAnimation() override { isActive = false; }

 protected:
  const char* kind() const override { return "KineticServeHitElement"; }
};
