#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "engine/math/Vector3.h"

class BallShooter;

// The ball machine scene's settings, the asset "BallShooter": where the machine stands and its
// random ranges and interval.
class BallShooterSettings : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "BallShooter";
  engine::Vector3 position;
  FloatRange heightAboveNetRange;
  FloatRange strengthRange;
  FloatRange spinRange;
  float timeScale = 1.0f;
  float durationTillShot = 2.0f;
  float xRange = 0.5f;
};
// Refuses an interval or time scale of 0 or less and an xRange outside 0..1.
void from_json(const nlohmann::json& j, BallShooterSettings& settings);

// The tool scene "BallShooter" (`tabletennis-tools ball-shooter --shots=N`): the ball machine of
// "BallShooter" with a match ball. It reports every shot (speed, the speeds that land, where the
// ball first comes down) until N shots have left, then quits.
class BallShooterTool : public engine::Component {
 public:
  static constexpr const char* kScene = "BallShooter";
  static void Register();

  engine::Ref<BallShooter> shooter;

  void Start() override;
  void Update() override;

 private:
  int shots_ = -1;
  int reported_ = 0;
};
