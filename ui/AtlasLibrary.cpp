#include "ui/AtlasLibrary.h"

#include <map>
#include <utility>

#include "engine/Services.h"

namespace ui {
namespace {

struct Atlases {
  std::map<std::string, AtlasLibrary::Entry, std::less<>> byName;
};

}  // namespace

void AtlasLibrary::Set(std::shared_ptr<const UIAtlas> atlas, std::shared_ptr<const engine::Texture2D> picture) {
  if (!atlas) return;
  const std::string name = atlas->name;
  engine::Services::GetOrPut<Atlases>().byName[name] = {std::move(atlas), std::move(picture)};
}

void AtlasLibrary::Remove(const std::string& name, const UIAtlas* atlas) {
  Atlases* atlases = engine::Services::Get<Atlases>();
  if (atlases == nullptr) return;
  const auto it = atlases->byName.find(name);
  if (it != atlases->byName.end() && it->second.atlas.get() == atlas) atlases->byName.erase(it);
}

const AtlasLibrary::Entry* AtlasLibrary::Find(const std::string& name) {
  const Atlases* atlases = engine::Services::Get<Atlases>();
  if (atlases == nullptr || name.empty()) return nullptr;
  const auto it = atlases->byName.find(name);
  return it == atlases->byName.end() ? nullptr : &it->second;
}

}  // namespace ui
