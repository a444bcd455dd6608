#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class ReturnBallDemo;

// The tool scene "ReturnBallDemo" (`tabletennis-tools return-ball [--instant]`): the launch point
// of "BallHitTest" on the positive half, and a player body with the return demo on the negative
// half. It launches the ball, reports the planned hit and the speeds, and at the hit moment
// reports the racket centre's real and planned places and the ball sent back, then quits (or
// reports no hit after eight seconds).
class ReturnBallDemoTool : public engine::Component {
 public:
  static constexpr const char* kScene = "ReturnBallDemo";
  static void Register();

  engine::Ref<ReturnBallDemo> demo;

  void Start() override;
  void Update() override;

 private:
  int frames_ = -1;
};
