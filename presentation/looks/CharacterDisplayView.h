#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/animation/AnimatorController.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "social/looks/CharacterRotationController.h"

namespace engine {
class Camera;
}
class PersonaModel;

// The menu's 3D stage: the character with or without its environment, the plain interface
// background or the 3D game view, the character camera's pose and width for a screen, and the
// carbon panel that turns edge-on in front of the stage.
class CharacterDisplayView : public engine::Component {
 public:
  enum class ViewType { ProfileView = 0, IntroView = 1, NameSelectView = 2 };
  struct CustomisationView {
    ViewType type = ViewType::ProfileView;
    engine::Ref<engine::Transform> cameraTransform;  // its world pose is the view's camera pose
    CharacterRotationController::RotationControllerSettings settings;
  };

  std::vector<CustomisationView> views;
  engine::Ref<engine::Transform> customisationCamera;
  engine::Ref<engine::Transform> cameraLeader;
  engine::Ref<engine::Transform> uiBackground;
  engine::Ref<engine::Transform> carbonPanelRotator;
  engine::Ref<engine::Transform> gameTransform;
  engine::Ref<engine::Transform> environment;
  engine::Ref<engine::Transform> all;
  engine::Ref<CharacterRotationController> rotationController;
  // The character model template that a loader on `all` places when the view wakes; empty: none.
  std::string characterTemplate;
  // What the placed character's animator plays.
  std::shared_ptr<const engine::AnimatorController> characterController;
  // The placed character, dressed from the saved looks, its parts bent by its rig (CharacterBody).
  engine::Ref<PersonaModel> character;

  void Awake() override { PlaceCharacter(); }
  // Places the character once through the loader on `all` and dresses it; a scene builder may call
  // it so that its screens can take the character before the view wakes.
  void PlaceCharacter();
  // Dresses the character in the saved looks for the menu.
  void DressCharacter();

  // The first stored view of that type; nothing at all when there is none.
  void ShowView(ViewType viewType, bool rotationEnabled);
  void ShowView(engine::Vector3 position, engine::Quaternion rotation,
                const CharacterRotationController::RotationControllerSettings& settings, bool isEnabled);
  void ShowAll(float cameraWidth);
  void ShowCharacter(float cameraWidth);
  void ShowUIBackground();
  void ShowGame();
  void HideGame();
  void Hide();
  // Turns the carbon panel face-on (show) or edge-on over 0.5 s of real time.
  void ShowCarbonPanel(bool show);
  void SetCameraWidth(float cameraWidth);

 private:
  const CustomisationView* GetView(ViewType type) const;
  engine::Ref<engine::Camera> characterCamera() const;
  engine::Routine TurnCarbonPanel(bool show);
};
