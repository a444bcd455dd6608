#pragma once

#include "core/math/FloatRange.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Orbits the menu camera around the character as the player drags on the active input control:
// horizontally and vertically within limits, with momentum that dies away after release, pushed
// out from the centre over a range of vertical angles. Every frame the camera glides towards the
// leader transform that the orbit moves.
class CharacterRotationController : public engine::Component {
 public:
  // The limits of the orbit, authored per screen or tab.
  struct RotationControllerSettings {
    bool useHorizontalLimits = false;
    FloatRange horizontalAngleLimits{0.0f, 0.0f};
    bool useVerticalLimits = true;
    FloatRange verticalAngleLimits{-30.0f, 30.0f};
    // How far the camera is pushed out from the centre, from the start of the angle range to its end.
    FloatRange extension{0.2f, 0.0f};
    // The vertical angles over which the extension goes from extension.min to extension.max.
    FloatRange extensionAngleRange{-30.0f, 0.0f};
  };

  // The displayed character; only its position is used.
  engine::Ref<engine::GameObject> playerModel;
  engine::Ref<engine::Camera> displayCamera;
  float cameraMoveSpeed = 1.0f;
  float cameraRotationSpeed = 1.0f;
  bool enableRotation = false;
  // Degrees: x the horizontal orbit angle, y the vertical one; z only accumulates.
  engine::Vector3 rot;
  // Degrees per frame.
  engine::Vector3 rotVelocity;
  bool rotStarted = false;
  engine::Vector3 inPoint;   // pixels: the pointer at the last applied step
  engine::Vector3 curPoint;  // pixels: the pointer in this frame
  float friction = 1.5f;
  // The camera leader the orbit moves.
  engine::Ref<engine::Transform> rotationTransform;
  engine::Vector3 lookAtPoint;
  engine::Vector3 startPosition;
  engine::Quaternion startRotation = engine::Quaternion::identity();
  RotationControllerSettings settings;
  int bindings = 0;  // how often the control was bound

  // Keeps the settings when given, binds camera and leader, records the start pose and the orbit
  // centre and resets the orbit; switching off puts the camera on the leader at once.
  void SetRotationEnabled(engine::Ref<engine::Camera> camera, engine::Ref<engine::Transform> transform,
                          const RotationControllerSettings* newSettings, bool isEnabled);
  // Places t on the orbit about aroundPoint, from the start pose, pushed out by extension.
  static void RotateAround(engine::Transform& t, engine::Vector3 startPosition, engine::Quaternion startRotation,
                           engine::Vector3 aroundPoint, engine::Quaternion rotation, float extension);
  void Update() override;
};
