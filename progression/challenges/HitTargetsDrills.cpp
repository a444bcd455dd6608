/*
 * Finds a drill by name and fills the list and its drills from JSON, with a field table per type
 * built on the first read and kept.
 */
#include "progression/challenges/HitTargetsDrills.h"

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

const HitTargetsDrills::Drill* HitTargetsDrills::Find(const std::string& name) const {
  // Scans in list order, so the first of two equal names wins. The pointer returned aims into the
  // vector and is void once that reallocates.
  for (const Drill& d : drills) {
    if (d.name == name) return &d;
  }
  return nullptr;
}

void from_json(const nlohmann::json& j, HitTargetsDrills::Drill& d) {
  using D = HitTargetsDrills::Drill;
  // gameParams and definition are read into the objects the drill already holds, so neither
  // pointer may be null here.
  static const engine::json::Fields<D> fields =
      engine::json::Fields<D>()
          .Add("name", &D::name)
          .Custom("gameParams",
                  [](const nlohmann::json& v, D& drill) { engine::json::ReadValue(v, *drill.gameParams); })
          .Custom("definition",
                  [](const nlohmann::json& v, D& drill) { engine::json::ReadValue(v, *drill.definition); });
  fields.Read(j, d);
}

void from_json(const nlohmann::json& j, HitTargetsDrills& d) {
  static const engine::json::Fields<HitTargetsDrills> fields =
      engine::json::Fields<HitTargetsDrills>().Add("drills", &HitTargetsDrills::drills);
  fields.Read(j, d);
}
