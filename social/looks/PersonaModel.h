#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "social/looks/CustomisationConfig.h"

// The component on a 3D character's root that puts looks on its model objects: it finds them by
// the configuration's name stems (an object whose name contains a stem, case-sensitive; on first
// use, never again), switches them on and off and sets
// their materials, and collects the objects whose materials follow the ball or the ambient colour.
// Textures are held by resource name ("CharacterTextures/<name>"); whether the picture exists is
// not checked (the headless engine draws none).
class PersonaModel : public engine::Component {
 public:
  using LookSetType = CustomisationConfig::LookSetType;

  struct ModelParts {
    // In discovery order; an object may occur more than once.
    std::vector<engine::Ref<engine::GameObject>> models;
    LookSetType partType = LookSetType::Face;
  };

  static constexpr const char* kTextureFolder = "CharacterTextures/";

  std::vector<engine::Ref<engine::Transform>> partsToUpdateForAmbientShader;
  std::vector<engine::Ref<engine::Transform>> partsToUpdateForTransparentShader;

  // The parts of the kind, or null; the parts are found on the first call of any of these.
  const ModelParts* GetPartsForType(LookSetType partType);
  // Switches every object of the kind off and drops each from the update lists once.
  void ClearPartsForType(LookSetType partType);
  // Dresses the objects of the kind whose name is the property's model name, ignoring case. When
  // the kind has none of that name, the one of the same name family whose number is nearest
  // ("Hair_Top_002" for "Hair_Top_004") wears it, with a warning once a run for that pair.
  void ApplyModelLook(LookSetType partType, const CustomisationConfig::LookProperty& property,
                      const CustomisationConfig::ShaderConfig& shaderConfig);
  // The texture's resource name; empty for an empty name.
  static std::string GetTexture(const std::string& textureName);

 private:
  void FindParts();
  void AddChildrenPartsRecursive(ModelParts& parts, const std::vector<std::string>& stems,
                                 const engine::Transform& start);

  bool found_ = false;
  std::vector<ModelParts> parts_;
};
