#pragma once

#include "core/math/FloatRange.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "presentation/camera/CameraSettings.h"

namespace engine {
class Camera;
}

namespace firstgen {

class HumanPlayer;

// A way of driving the first-generation match camera, one frame at a time: the base eases the
// camera towards its desired pose at moveSpeed and rotSpeed per second (scaled time).
class CameraBehaviour {
 public:
  enum class CameraPosition : int {
    DartFollowCamera = 0,
    ObserveDartboardCamera = 1,
    DartHitCamera = 2,
    CloseLookAim = 3,
    CloseLookAim1 = 4,
    CloseLookAim2 = 5,
    CloseLookDart = 6,
    ShowScore = 7,
    ShowWin = 8,
    ShowIntro = 9,
  };

  CameraPosition position = CameraPosition::DartFollowCamera;
  float moveSpeed = 0.0f;
  float rotSpeed = 0.0f;
  engine::Ref<engine::Camera> camera;

  virtual ~CameraBehaviour() = default;
  // Binds the camera; instant puts it at the desired pose at once.
  virtual void Start(engine::Ref<engine::Camera> theCamera, bool instant);
  virtual void Update();
  virtual engine::Quaternion DesiredRotation() const { return engine::Quaternion::identity(); }
  virtual engine::Vector3 DesiredPosition() const { return engine::Vector3::zero(); }
};

// A fixed camera looking from cameraPosition at lookPosition.
class LookAtCamera : public CameraBehaviour {
 public:
  engine::Vector3 lookPosition;
  engine::Vector3 cameraPosition;

  engine::Quaternion DesiredRotation() const override;
  engine::Vector3 DesiredPosition() const override { return cameraPosition; }
};

// The camera behind the human player: it slides sideways with the ball or the racket and, once
// the opponent's ball has bounced on the human's half, moves and looks towards its peak. It eases
// in real time, so it keeps moving while the match is paused.
class HumanPlayerCamera : public CameraBehaviour {
 public:
  engine::Vector3 cameraDisplace{0.0f, 2.0f, 3.75f};
  float camLookAtYDisplace = 0.0f;
  float camFOV = 40.0f;
  float camPosZFactor = 0.75f;
  float viewDirectionFactor = 1.0f;
  float camPosXFactor = 1.5f;
  FloatRange zRange{-1.0f, 10.0f};
  float racketx = 0.0f;
  float racketxReturn = 0.0f;
  float returnMoveSpeed = 2.0f;
  float returnMoveRot = 2.0f;                        // not read
  bool usePlayerStear = true;                        // not read
  float durationTillPlayerStearFullyActive = 0.25f;  // not read
  float xtoz = 0.0f;
  float serveViewDirectionFactor = 0.0f;
  engine::Ref<HumanPlayer> humanPlayer;

  HumanPlayerCamera() = default;
  // The authored values of one "CameraSettings" entry.
  explicit HumanPlayerCamera(const CameraSettings::HumanCamera& settings);

  void Update() override;
  engine::Quaternion DesiredRotation() const override;
  engine::Vector3 DesiredPosition() const override;

 private:
  // The desired position, and whether the peak case holds (with its forward shift f).
  engine::Vector3 Desired(bool& peak, float& f) const;
};

}  // namespace firstgen
