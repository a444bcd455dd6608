#pragma once

#include "engine/Ref.h"

namespace engine {
class Transform;
}
class TTCameraController;

// The match scene's camera: an object "Main Camera" under parent (a root when empty) with the
// engine camera and the match camera controller, its behaviours loaded ("CameraBehavioursDB").
// Returns the controller; the start script keeps it as its cameraController.
engine::Ref<TTCameraController> CreateMatchCamera(const engine::Ref<engine::Transform>& parent);
