/*
 * Turns a look into changes on scene objects. ApplyCustomization walks the look's material
 * changes, lets GetTransformListForNames resolve each change's names to transforms, and hands
 * these back to the change, which sets its properties on them. It then stores the look's name and
 * the match. Update, while applyContinuously is on, feeds that stored match and the look named by
 * arenaName into the same path.
 */
#include "presentation/looks/ArenaCustomizer.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/player/TableTennisPlayerBase.h"
#include "presentation/looks/ArenaCustomizations.h"
#include "social/looks/PersonaModel.h"

namespace {

// Compares without regard to case. The size check comes first because std::equal reads as many
// characters from b as a has, and the casts keep negative char values out of std::tolower, where
// they are undefined.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

void AppendAll(std::vector<engine::Ref<engine::Transform>>& out,
               const std::vector<engine::Ref<engine::Transform>>& in) {
  out.insert(out.end(), in.begin(), in.end());
}

}  // namespace

void ArenaCustomizer::ApplyCustomization(const ObjectLookCustomization& customization, MatchRef controller) {
  for (const ObjectLookCustomization::MaterialCustomization& change : customization.customizations) {
    change.ApplyCustomization(GetTransformListForNames(change.namesOfObjectsToCustomize, controller));
  }
  appliedLook = customization.lookName;
  matchController = std::move(controller);
}

std::vector<engine::Ref<engine::Transform>> ArenaCustomizer::GetTransformListForNames(
    const std::vector<std::string>& names, const MatchRef& controller) const {
  std::vector<engine::Ref<engine::Transform>> result;
  for (const std::string& name : names) {
    if (SameText(name, "ambient")) {
      engine::Log::Info("Ambient");
      const int players = controller ? controller->playerCount() : 0;
      for (int teamTag = 0; teamTag < players; ++teamTag) {
        const engine::Ref<TableTennisPlayerBase> player = controller->GetPlayer(teamTag);
        if (!player) continue;
        if (const engine::Ref<PersonaModel> model = player->gameObject()->GetComponent<PersonaModel>()) {
          AppendAll(result, model->partsToUpdateForAmbientShader);
          engine::Log::Info("Ambient Model Parts " + std::to_string(model->partsToUpdateForAmbientShader.size()));
        }
      }
      for (const engine::Ref<PersonaModel>& persona : personas) {
        if (persona) AppendAll(result, persona->partsToUpdateForAmbientShader);
      }
      // The name is reserved: an arena part called "ambient" is not looked up.
      continue;
    }
    for (const ModelTransformDefinition& definition : modelTransforms) {
      // The null test must come before the object's name is read. The first match in list order
      // ends the search, so one name yields at most one arena part.
      const bool byObject = definition.transform && SameText(definition.transform->gameObject()->name(), name);
      if (SameText(definition.name, name) || byObject) {
        result.push_back(definition.transform);
        break;
      }
    }
  }
  return result;
}

void ArenaCustomizer::Update() {
  if (!applyContinuously) return;
  engine::Log::Info("Continuously " + configFilename);
  std::shared_ptr<ArenaCustomizations> config = engine::Resources::Load<ArenaCustomizations>(configFilename);
  if (!config) config = ArenaCustomizations::instance();
  if (!config) return;
  // A name the configuration does not know gives null, and the parts then keep what they have.
  if (const ObjectLookCustomization* look = config->GetArenaForName(arenaName)) {
    engine::Log::Info("Apply");
    ApplyCustomization(*look, matchController);
  }
}
