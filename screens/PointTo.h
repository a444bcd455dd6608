#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"

namespace ui {
class Sprite;
}

// A hand (this object) that swings towards a target on real time and sends out a ripple ring
// each time it reaches it.
class PointTo : public engine::Component {
 public:
  engine::Ref<ui::Sprite> pointer;
  engine::Ref<engine::Transform> pointToTransform;
  engine::Vector3 displaceWorld;
  float time = 0.0f;
  int direction = 1;

  // Shows the hand and the ring and restarts the swing at the displaced point.
  void StartPointing(engine::Ref<engine::Transform> pointTo, engine::Vector3 displace);
  void Hide();

  void Update() override;

 private:
  void Place();
  engine::Routine Ripple();
};
