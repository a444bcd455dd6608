#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"

// The racket demonstration scene "ServerDetectionDemo": the role picker with the server list,
// the controller and game calibration screens, the "Connecting" dialog, a background camera and
// a racket camera looking at a 3D racket on its calibration wrapper.
class ServerDetectionScene {
 public:
  static constexpr const char* kButtonTemplate = "ServerDisplayButton";

  // Builds the scene under a screen root made by the caller; the navigation's loading overlay
  // is the named template.
  static void Build(const engine::Ref<engine::GameObject>& root, const std::string& loadingLayerTemplate);
};
