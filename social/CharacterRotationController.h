#pragma once

#include "core/math/FloatRange.h"
#include "engine/Component.h"

// Orbits the menu camera around the character as the player drags.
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
};
