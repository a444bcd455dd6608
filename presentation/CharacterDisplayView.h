#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "social/CharacterRotationController.h"

// The menu's 3D display of the player's character. Stand-in: it records what the menus ask of it
// (shown or hidden, the camera width, the camera leader's pose, the rotation settings); it does
// not yet place a character, an environment or cameras in the scene.
class CharacterDisplayView : public engine::Component {
 public:
  enum class ViewType { ProfileView = 0, IntroView = 1, NameSelectView = 2 };
  struct StoredView {
    ViewType viewType = ViewType::ProfileView;
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity();
    CharacterRotationController::RotationControllerSettings settings;
  };

  std::vector<StoredView> views;

  bool shown() const { return shown_; }
  float cameraWidth() const { return cameraWidth_; }
  engine::Vector3 cameraPosition() const { return cameraPosition_; }
  engine::Quaternion cameraRotation() const { return cameraRotation_; }
  bool rotationEnabled() const { return rotationEnabled_; }

  // Shows the character and its environment with the character camera at that width.
  void ShowAll(float cameraWidth);
  // Places the camera leader and sets the character rotation control.
  void ShowView(engine::Vector3 position, engine::Quaternion rotation,
                const CharacterRotationController::RotationControllerSettings& settings, bool isEnabled);
  // The stored view of that type; nothing when it is not stored.
  void ShowView(ViewType viewType, bool rotationEnabled);
  void Hide() { shown_ = false; }

 private:
  bool shown_ = false;
  float cameraWidth_ = 1.0f;
  engine::Vector3 cameraPosition_;
  engine::Quaternion cameraRotation_ = engine::Quaternion::identity();
  CharacterRotationController::RotationControllerSettings settings_;
  bool rotationEnabled_ = false;
};
