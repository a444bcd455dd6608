#pragma once

namespace engine::detail {

// The clocks behind engine::Time, a part of the world; the runtime advances them.
struct TimeState {
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtime = 0.0;
  double fixedTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float smoothDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine::detail
