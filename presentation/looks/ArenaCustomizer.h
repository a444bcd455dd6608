#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class PersonaModel;
class MatchControllerInterface;
struct ObjectLookCustomization;
namespace engine {
class Transform;
}

// Applies an arena look: resolves the names each material change gives to the scene's arena
// parts (and "ambient" to the ambient parts of the match's players and of the scene's personas)
// and sets the change's properties on those objects' own materials.
class ArenaCustomizer : public engine::Component {
 public:
  using MatchRef = engine::Ref<MatchControllerInterface>;

  struct ModelTransformDefinition {
    std::string name;
    engine::Ref<engine::Transform> transform;
  };

  std::vector<engine::Ref<PersonaModel>> personas;
  std::vector<ModelTransformDefinition> modelTransforms;
  MatchRef matchController;
  std::string configFilename = "ArenaCustomizations";
  bool applyContinuously = false;
  std::string arenaName;
  std::string appliedLook;  // name of the look applied last

  void ApplyCustomization(const ObjectLookCustomization& customization, MatchRef controller);
  std::vector<engine::Ref<engine::Transform>> GetTransformListForNames(const std::vector<std::string>& names,
                                                                       const MatchRef& controller) const;

  // The tuning mode: re-reads the asset and re-applies arenaName every frame.
  void Update() override;
};
