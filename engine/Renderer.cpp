/*
 * Numbers the float property names, stores each material's floats under those numbers and keeps
 * the list of live renderers. One table for the whole process gives a name its number, which every
 * material uses as an index into its own vectors. Reading by name only looks the name up, so
 * asking for an unknown one makes nothing grow.
 */
#include "engine/Renderer.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/World.h"
#include "engine/detail/WorldParts.h"

namespace engine {

namespace {

// With is_transparent here and in equal_to<>, find takes a string_view without building a string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

struct PropertyNames {
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;

  // -1 for a name never given a number.
  int Find(std::string_view name) const {
    const auto it = ids.find(name);
    return it == ids.end() ? -1 : it->second;
  }
};

PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

}  // namespace

int Material::PropertyToID(std::string_view name) {
  PropertyNames& names = Names();
  const int found = names.Find(name);
  if (found >= 0) return found;
  // The table's size is the next free number: 0, 1, 2 and so on. This holds because names are
  // never erased.
  const int id = static_cast<int>(names.ids.size());
  names.ids.emplace(std::string(name), id);
  return id;
}

void Material::SetNewFloat(int id, float value) {
  if (id < 0) return;
  const auto at = static_cast<size_t>(id);
  if (at >= floats_.size()) {
    // Setting number 5 in an empty material makes six slots; 0 to 4 stay marked as not set.
    floats_.resize(at + 1, 0.0f);
    floatSet_.resize(at + 1, 0);
  }
  floats_[at] = value;
  floatSet_[at] = 1;
}

float Material::GetFloat(int id) const {
  return id >= 0 && static_cast<size_t>(id) < floats_.size() ? floats_[static_cast<size_t>(id)] : 0.0f;
}

float Material::GetFloat(std::string_view name) const { return GetFloat(Names().Find(name)); }

bool Material::HasFloat(std::string_view name) const {
  const int id = Names().Find(name);
  return id >= 0 && static_cast<size_t>(id) < floatSet_.size() && floatSet_[static_cast<size_t>(id)];
}

namespace {

// Every renderer alive in the world in force, in the order made.
std::vector<Renderer*>& Live() { return detail::Parts().live.renderers; }

}  // namespace

Renderer::Renderer() { Live().push_back(this); }

Renderer::~Renderer() {
  // With no world in force there is no list to leave, so Live() must not be called.
  if (!World::exists()) return;
  auto& live = Live();
  if (const auto it = std::find(live.begin(), live.end(), this); it != live.end()) live.erase(it);
}

const std::vector<Renderer*>& Renderer::all() { return Live(); }

}  // namespace engine
