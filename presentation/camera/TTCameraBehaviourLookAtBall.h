#pragma once

#include <nlohmann/json_fwd.hpp>

#include "presentation/camera/TTCameraBehaviour.h"

// The slow-motion shot of a decisive ball: after a delay of real time it takes the ball's
// position, may slow the game down to timeScale for duration seconds of real time, eases to a
// pose off that point looking at the ball, and calls the options' completion action once
// totalDuration has passed after the delay (in every later frame until the situation changes).
// Needs a human player in the options.
class TTCameraBehaviourLookAtBall : public TTCameraBehaviour {
 public:
  engine::Vector3 offsetFromStart;
  engine::Vector3 lookAtOffset;
  bool movePosition = false;
  bool moveRotation = false;
  bool slowDownTime = false;
  float delay = 0.0f;  // seconds of real time
  float timeScale = 0.2f;
  float duration = 1.0f;
  float totalDuration = 3.0f;
  // Run-time.
  engine::Ref<TableTennisHumanPlayer> humanPlayer;
  engine::Vector3 startPosition;
  float time = 0.0f;

  void Start(engine::Ref<engine::Camera> cam, engine::Ref<TTCameraController> camController,
             TTCameraOptions options) override;
  void Update() override;
  const char* kindName() const override { return "LookAtBall"; }

 private:
  engine::Vector3 BallPosition() const;
};

void from_json(const nlohmann::json& j, TTCameraBehaviourLookAtBall& b);
