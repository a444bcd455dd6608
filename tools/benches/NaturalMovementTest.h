#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
}

// A movement demo that drives the character's animator directly: the speed parameters "SpeedX"
// and "SpeedY" from the arrow keys (smoothed at 3 units a second, as the input axes) or steered
// towards a target point, animator triggers on keys (at most one every 0.4 s), and the root
// motion applied here, boosted by the animator's "AdjustmentsTimeWindow" curve.
class NaturalMovementTest : public engine::Component {
 public:
  struct TriggerConfig {
    engine::KeyCode key = engine::KeyCode::None;
    std::string trigger;
  };

  float speedMult = 1.0f;
  engine::Vector3 position;
  bool goToPosition = false;
  float acceleration = 4.0f;
  float minDistance = 0.1f;
  std::vector<TriggerConfig> triggers;

  float spaceCooldown = 0.0f;
  // The last root-motion step's speed (m/s), as the log line "Speed ..." gives it.
  float lastSpeed = 0.0f;

  engine::Ref<engine::Animator> animator();
  void UpdateGoToPosition();

  void Start() override;
  void Update() override;
  void OnAnimatorMove() override;

 private:
  engine::Ref<engine::Animator> animator_;
  float horizontal_ = 0.0f;
  float vertical_ = 0.0f;
};
