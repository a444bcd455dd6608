#pragma once

#include <vector>

#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"
#include "social/looks/CharacterRotationController.h"
#include "social/looks/CustomisationConfig.h"

namespace engine {
class Transform;
}

// The outfit screen: one tab per look-set type, each with its camera view of the character.
class CustomisationSelectLayer : public UILayer {
 public:
  using LookSetType = CustomisationConfig::LookSetType;

  // The camera view of one tab.
  struct CustomisationView {
    LookSetType setType = LookSetType::Face;
    // The camera pose to show.
    engine::Ref<engine::Transform> cameraTransform;
    CharacterRotationController::RotationControllerSettings settings;
  };

  std::vector<CustomisationView> views;
  // The tab on show.
  LookSetType activeType = LookSetType::Skin;

  // The first view of the active tab's type, or null.
  const CustomisationView* GetActiveViewInfo() const;
};
