#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"

// One arena look: a named set of material changes of the arena's parts.
struct ObjectLookCustomization {
  std::string lookName;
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

void from_json(const nlohmann::json& j, ObjectLookCustomization& look);
void from_json(const nlohmann::json& j, ArenaCustomizations& customizations);
