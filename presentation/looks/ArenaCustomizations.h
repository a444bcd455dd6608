#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Transform;
struct Material;
}  // namespace engine

// One arena look: a named set of material changes of the arena's parts and the players' bodies.
struct ObjectLookCustomization {
  enum class MaterialPropertyType : int { TextureType = 0, FloatType = 1, ColorType = 2 };

  // One shader property change.
  struct MaterialProperty {
    std::string propertyName;
    MaterialPropertyType type = MaterialPropertyType::TextureType;
    std::string textureName;
    float floatValue = 0;
    float minRange = -1000;  // authoring limits of floatValue
    float maxRange = 1000;
    engine::Color colorValue{0, 0, 0, 0};
    bool showExtended = false;

    void Apply(engine::Material& material) const;
  };

  // One material change: the parts it names and the properties it sets, in order.
  struct MaterialCustomization {
    std::string name;  // "ambient" is the players' tint that the menu character view takes
    std::vector<engine::Ref<engine::Transform>> objectsToCustomise;
    std::vector<std::string> namesOfObjectsToCustomize;
    std::vector<MaterialProperty> propertiesToChange;

    // Every property on each object's own material, objects and properties in order. An object
    // without a renderer is skipped.
    void ApplyCustomization(const std::vector<engine::Ref<engine::Transform>>& objects) const;
    void ApplyCustomization() const { ApplyCustomization(objectsToCustomise); }
  };

  std::string lookName;
  std::vector<MaterialCustomization> customizations;
};

// The authored arena looks; the first one is the default.
class ArenaCustomizations : public AssetSingleton<ArenaCustomizations> {
 public:
  std::vector<ObjectLookCustomization> arenas;

  // The first look with that name, or null.
  const ObjectLookCustomization* GetArenaForName(const std::string& name) const;
  // The first look with that name, else the first look; null without looks.
  const ObjectLookCustomization* GetArenaForNameOrDefault(const std::string& name) const;
};

void from_json(const nlohmann::json& j, ObjectLookCustomization::MaterialProperty& property);
void from_json(const nlohmann::json& j, ObjectLookCustomization::MaterialCustomization& customization);
void from_json(const nlohmann::json& j, ObjectLookCustomization& look);
void from_json(const nlohmann::json& j, ArenaCustomizations& customizations);
