#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "match/input/InputTracker.h"

namespace engine {
class Transform;
}

namespace firstgen {

class Ball;
class CameraController;

// A developer test of the first-generation ball: a mouse-steered paddle over its half that
// fires the ball to the other half on every press, with the camera following the paddle.
class PaddleControll : public engine::Component {
 public:
  static constexpr const char* kTypeName = "PaddleControll";

  engine::Ref<engine::Transform> racket;
  engine::Ref<CameraController> cam;
  engine::Vector3 cameraDisplace;
  int side = -1;
  float tableTopY = 1.0f;
  engine::Ref<Ball> ball;
  // The pointer over the scene (presses not on an ordinary widget).
  InputTracker input;

  void Awake() override;
  void Update() override;

 private:
  engine::Plane plane_;
};

}  // namespace firstgen
