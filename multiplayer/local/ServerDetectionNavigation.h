#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/navigation/NavigationManager.h"

// The navigation of the racket demonstration scene "ServerDetectionDemo": its layers, and which
// of its two cameras shows (the background behind the menus, or the racket).
class ServerDetectionNavigation : public NavigationManager {
 public:
  enum class CameraType { RacketView = 0, BackgroundView = 1 };

  engine::Ref<engine::GameObject> racketCamera;
  engine::Ref<engine::GameObject> backgroundCamera;
  engine::Ref<engine::GameObject> gameCallibrationLayer;
  engine::Ref<engine::GameObject> controllerCallibrationLayer;

  // The scene's navigation when it is one of these; empty otherwise.
  static engine::Ref<ServerDetectionNavigation> Current();

  void EnableView(CameraType type);
  void OnEnable() override { EnableView(CameraType::BackgroundView); }
};
