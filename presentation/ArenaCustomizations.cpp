#include "presentation/ArenaCustomizations.h"

#include "engine/Json.h"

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

void from_json(const nlohmann::json& j, ObjectLookCustomization& look) {
  static const engine::json::Fields<ObjectLookCustomization> fields =
      engine::json::Fields<ObjectLookCustomization>().Add("lookName", &ObjectLookCustomization::lookName);
  fields.Read(j, look);
}

void from_json(const nlohmann::json& j, ArenaCustomizations& customizations) {
  static const engine::json::Fields<ArenaCustomizations> fields =
      engine::json::Fields<ArenaCustomizations>().Add("arenas", &ArenaCustomizations::arenas);
  fields.Read(j, customizations);
}
