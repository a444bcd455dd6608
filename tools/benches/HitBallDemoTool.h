#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class HitBallDemo;

// The tool scene "HitBallDemo" (`tabletennis-tools hit-ball --ball=X,Y,Z`): a player body with
// the shot demo and a ball placed from the three values (X and Z from -1 to 1, Y from 0 to 1). It
// plans and plays the moves and the hit, reports the planned moves and, at the hit moment, the
// racket centre's real and planned places and their distance, then quits (or reports no hit
// after eight seconds).
class HitBallDemoTool : public engine::Component {
 public:
  static constexpr const char* kScene = "HitBallDemo";
  static void Register();

  engine::Ref<HitBallDemo> demo;

  void Start() override;
  void Update() override;

 private:
  int frames_ = -1;
};
