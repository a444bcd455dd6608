#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "social/CustomisationConfig.h"

namespace engine {
class AnimatorController;
class Transform;
}
class TableTennisPlayerBase;

// What both look initialisers are authored with, and the body they create.
struct PlayerLookFields {
  using ShadingType = CustomisationConfig::ShadingType;

  // Given to the created body's animator when both exist.
  std::shared_ptr<const engine::AnimatorController> animatorController;
  // The template of the body to create.
  std::string playerModelTemplate;
  // Create the body but do not dress it.
  bool skipShaderInitialization = false;
  ShadingType shadingType = ShadingType::Normal;

  // The created body, or none.
  engine::Ref<engine::GameObject> body() const { return body_; }

 protected:
  // Creates the body under parent at its origin; the player takes the body's "HAND LEFT" as its
  // serve hand when the body has one.
  void CreatePlayerModel(const engine::Ref<engine::Transform>& parent, TableTennisPlayerBase* player);

  engine::Ref<engine::GameObject> body_;
};
