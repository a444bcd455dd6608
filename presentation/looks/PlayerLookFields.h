#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "progression/store/StoreItemsConfig.h"
#include "social/looks/CustomisationConfig.h"

namespace engine {
class AnimatorController;
class Transform;
}  // namespace engine
class Persona;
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

  // Dresses the persona in the store item's look from the set of that type, for the gender; no
  // item, no configuration or no such look leaves it as it was.
  static void PutOnItemLook(Persona& persona, const StoreItemsConfig::StoreItem* item,
                            CustomisationConfig::LookSetType setType, PersonaGender gender);

  // The created body, or none.
  engine::Ref<engine::GameObject> body() const { return body_; }

 protected:
  // Creates the body under parent at its origin; the player takes the body's "HAND LEFT" as its
  // serve hand when the body has one.
  void CreatePlayerModel(const engine::Ref<engine::Transform>& parent, TableTennisPlayerBase* player);

  engine::Ref<engine::GameObject> body_;
};
