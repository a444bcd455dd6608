/*
 * Turns authored arena looks from JSON into material changes. The from_json overloads fill the
 * nested structures, from the list of arenas down to single properties; the lookups choose a look
 * by name, and ApplyCustomization writes its properties to the renderers of the given objects. The
 * JSON carries object names only, so objectsToCustomise must be filled separately before the
 * overload without arguments has anything to change.
 */
#include "presentation/looks/ArenaCustomizations.h"

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

using Look = ObjectLookCustomization;

// The type decides which one of the three values is used; the other two are ignored. A type
// outside the enum sets nothing. floatValue goes in as it is, without clamping: 2000 stays 2000
// with a maxRange of 1000.
void Look::MaterialProperty::Apply(engine::Material& material) const {
  switch (type) {
    case MaterialPropertyType::TextureType: material.SetTexture(propertyName, textureName); break;
    case MaterialPropertyType::FloatType: material.SetFloat(propertyName, floatValue); break;
    case MaterialPropertyType::ColorType: material.SetColor(propertyName, colorValue); break;
  }
}

void Look::MaterialCustomization::ApplyCustomization(const std::vector<engine::Ref<engine::Transform>>& objects) const {
  for (const engine::Ref<engine::Transform>& object : objects) {
    // Empty references are passed over, so one missing part does not keep the rest from changing.
    if (!object) continue;
    const engine::Ref<engine::Renderer> renderer = object->gameObject()->GetComponent<engine::Renderer>();
    if (!renderer) continue;
    // Written in list order, so if two entries set the same property in the same way, the later
    // one wins.
    for (const MaterialProperty& property : propertiesToChange) property.Apply(renderer->material);
  }
}

// The match is exact, including case. The pointer leads into arenas and is valid only until that
// vector changes or goes away.
const ObjectLookCustomization* ArenaCustomizations::GetArenaForName(const std::string& name) const {
  for (const ObjectLookCustomization& look : arenas) {
    if (look.lookName == name) return &look;
  }
  return nullptr;
}

const ObjectLookCustomization* ArenaCustomizations::GetArenaForNameOrDefault(const std::string& name) const {
  if (const ObjectLookCustomization* look = GetArenaForName(name)) return look;
  return arenas.empty() ? nullptr : &arenas.front();
}

// nlohmann::json finds these overloads through the namespace of their argument, so they must stay
// in the global namespace beside the types.
void from_json(const nlohmann::json& j, Look::MaterialProperty& property) {
  using P = Look::MaterialProperty;
  // The table is built on the first call and shared by later ones. Its strings are the keys of the
  // authored data, so a renamed key no longer matches existing assets.
  static const engine::json::Fields<P> fields = engine::json::Fields<P>()
                                                    .Add("propertyName", &P::propertyName)
                                                    .Add("type", &P::type)
                                                    .Add("textureName", &P::textureName)
                                                    .Add("floatValue", &P::floatValue)
                                                    .Add("minRange", &P::minRange)
                                                    .Add("maxRange", &P::maxRange)
                                                    .Add("colorValue", &P::colorValue)
                                                    .Add("showExtended", &P::showExtended);
  fields.Read(j, property);
}

// objectsToCustomise is left out on purpose of the format: it holds references to live transforms,
// while the data has namesOfObjectsToCustomize.
void from_json(const nlohmann::json& j, Look::MaterialCustomization& customization) {
  using C = Look::MaterialCustomization;
  static const engine::json::Fields<C> fields = engine::json::Fields<C>()
                                                    .Add("name", &C::name)
                                                    .Add("namesOfObjectsToCustomize", &C::namesOfObjectsToCustomize)
                                                    .Add("propertiesToChange", &C::propertiesToChange);
  fields.Read(j, customization);
}

void from_json(const nlohmann::json& j, ObjectLookCustomization& look) {
  static const engine::json::Fields<ObjectLookCustomization> fields =
      engine::json::Fields<ObjectLookCustomization>()
          .Add("lookName", &ObjectLookCustomization::lookName)
          .Add("customizations", &ObjectLookCustomization::customizations);
  fields.Read(j, look);
}

// The order of arenas matters, because GetArenaForNameOrDefault falls back to the first entry.
void from_json(const nlohmann::json& j, ArenaCustomizations& customizations) {
  static const engine::json::Fields<ArenaCustomizations> fields =
      engine::json::Fields<ArenaCustomizations>().Add("arenas", &ArenaCustomizations::arenas);
  fields.Read(j, customizations);
}
