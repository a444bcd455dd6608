#pragma once

#include "core/math/FloatRange.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Orbits the menu camera around the character as the player drags.
//
// Stand-in: it binds the camera, the transform and the settings and keeps the start pose; the
// drag-to-orbit itself is not built yet.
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

  RotationControllerSettings settings;
  engine::Ref<engine::Camera> displayCamera;
  engine::Ref<engine::Transform> transformToRotate;
  engine::Vector3 startPosition;
  engine::Quaternion startRotation = engine::Quaternion::identity();
  bool rotationEnabled = false;
  int bindings = 0;  // how often the control was bound

  // Keeps the settings when given, binds camera and transform, records the start pose and resets
  // the orbit; isEnabled says whether dragging orbits the view.
  void SetRotationEnabled(engine::Ref<engine::Camera> camera, engine::Ref<engine::Transform> transform,
                          const RotationControllerSettings* newSettings, bool isEnabled) {
    if (newSettings) settings = *newSettings;
    displayCamera = std::move(camera);
    transformToRotate = std::move(transform);
    if (transformToRotate) {
      startPosition = transformToRotate->position();
      startRotation = transformToRotate->rotation();
    }
    rotationEnabled = isEnabled;
    ++bindings;
  }
};
