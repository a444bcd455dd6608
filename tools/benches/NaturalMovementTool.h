#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class NaturalMovementTest;

// The tool scene "NaturalMovementTest" (`tabletennis-tools natural-move --target=X,Z`): a player
// body whose animator the movement demo steers towards the floor point (X, Z) for five seconds;
// the report gives where the body ends, its distance to the target and the speed parameters. The
// scene gives the animator the demo's "Move" state, the body's walk blend over the speeds.
class NaturalMovementTool : public engine::Component {
 public:
  static constexpr const char* kScene = "NaturalMovementTest";
  static void Register();

  engine::Ref<NaturalMovementTest> demo;

  void Start() override;
  void Update() override;

 private:
  int frames_ = -1;
};
