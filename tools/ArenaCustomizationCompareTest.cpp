/*
 * Steps through the arena looks of each model and applies the chosen one to the scene and the
 * running match. ChangeArena() moves a model's entry in indexes and refreshes the labels;
 * Apply(int) turns that entry into a look name and hands it to the other Apply(), which switches
 * models, applies the look and dresses the players. Assets are requested by name on each call, so
 * a changed file name takes effect at the next step or apply.
 */
#include "tools/ArenaCustomizationCompareTest.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "match/player/TableTennisPlayerBase.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "presentation/looks/AiPlayerLookInitialiser.h"
#include "presentation/looks/ArenaCustomizations.h"
#include "presentation/looks/ArenaCustomizer.h"
#include "presentation/looks/HumanPlayerLookInitialiser.h"
#include "screens/UITools.h"

namespace {
std::shared_ptr<ArenaCustomizations> Looks(const std::string& name) {
  return engine::Resources::Load<ArenaCustomizations>(name);
}
}  // namespace

// Counts the definitions present now; Apply(int) and ChangeArena() grow the list for those added
// later.
void ArenaCustomizationCompareTest::Awake() { indexes.assign(customizers.size(), 0); }

void ArenaCustomizationCompareTest::OnEnable() {
  // Drops a first apply still waiting from an earlier enabling, so that two never run side by
  // side.
  StopAllCoroutines();
  StartCoroutine(FirstApply());
}

// Model 0 is applied a frame after enabling, so a caller that wants another model must let this
// pass first.
engine::Routine ArenaCustomizationCompareTest::FirstApply() {
  co_await engine::NextFrame{};
  Apply(0);
}

// A bad index or an asset without looks returns before anything is hidden, so the current view
// stays.
void ArenaCustomizationCompareTest::Apply(int d) {
  if (d < 0 || d >= static_cast<int>(customizers.size())) return;
  if (indexes.size() < customizers.size()) indexes.resize(customizers.size(), 0);
  const std::shared_ptr<ArenaCustomizations> looks = Looks(customizers[static_cast<size_t>(d)].customizationsFileName);
  if (!looks || looks->arenas.empty()) return;
  const auto count = static_cast<int>(looks->arenas.size());
  CustomizationArena arena;
  arena.arenaModelIndex = d;
  arena.arenaName = looks->arenas[static_cast<size_t>(indexes[static_cast<size_t>(d)] % count)].lookName;
  Apply(arena);
}

// Uses the name as given and leaves indexes alone. A model index outside the list hides the
// customizers and shows none.
void ArenaCustomizationCompareTest::Apply(const CustomizationArena& arena) {
  for (const CustomizerDefinition& definition : customizers) {
    if (definition.customizer) definition.customizer->gameObject()->SetActive(false);
  }
  if (arena.arenaModelIndex >= 0 && arena.arenaModelIndex < static_cast<int>(customizers.size())) {
    const CustomizerDefinition& definition = customizers[static_cast<size_t>(arena.arenaModelIndex)];
    if (definition.customizer) definition.customizer->gameObject()->SetActive(true);
    const std::shared_ptr<ArenaCustomizations> looks = Looks(definition.customizationsFileName);
    // The model is already switched on here, so a missing asset logs an error but leaves the model
    // in view.
    if (!looks) {
      engine::Log::Error("Can't find arena customization " + definition.customizationsFileName);
    } else if (definition.customizer) {
      ArenaCustomizer& customizer = *definition.customizer;
      customizer.configFilename = definition.customizationsFileName;
      customizer.arenaName = arena.arenaName;
      const engine::Ref<TableTennisMatchController> match =
          gameStart ? gameStart->match : engine::Ref<TableTennisMatchController>();
      // An unknown name skips the look, yet the players are still dressed below.
      if (const ObjectLookCustomization* look = looks->GetArenaForName(arena.arenaName)) {
        customizer.ApplyCustomization(*look, match);
      }
      playersDressed = 0;
      // Without a match the count stays 0 and lastShading keeps its earlier value.
      if (match) {
        for (const auto& player : match->players) {
          if (!player) continue;
          if (auto human = player->gameObject()->GetComponent<HumanPlayerLookInitialiser>()) {
            human->ApplyPlayerModel(definition.shadingType);
            ++playersDressed;
          } else if (auto ai = player->gameObject()->GetComponent<AiPlayerLookInitialiser>()) {
            ai->ApplyPlayerModel(definition.shadingType);
            ++playersDressed;
          }
        }
        lastShading = definition.shadingType;
      }
    }
  }
  ChangeLabels();
}

void ArenaCustomizationCompareTest::ChangeArena(int d, int add) {
  if (d < 0 || d >= static_cast<int>(customizers.size())) return;
  if (indexes.size() < customizers.size()) indexes.resize(customizers.size(), 0);
  const std::shared_ptr<ArenaCustomizations> looks = Looks(customizers[static_cast<size_t>(d)].customizationsFileName);
  // An asset without looks offers nothing to step through.
  if (!looks || looks->arenas.empty()) return;
  const auto count = static_cast<int>(looks->arenas.size());
  int& index = indexes[static_cast<size_t>(d)];
  index += add;
  // With four looks, a step back from 0 gives -1 and becomes 3; a step forward from 3 gives 4,
  // which the remainder turns into 0.
  if (index < 0) index = count - 1;
  index %= count;
  ChangeLabels();
}

void ArenaCustomizationCompareTest::ChangeLabels() {
  for (size_t d = 0; d < customizers.size(); ++d) {
    const std::shared_ptr<ArenaCustomizations> looks = Looks(customizers[d].customizationsFileName);
    if (!looks || looks->arenas.empty() || !customizers[d].label) continue;
    const auto count = static_cast<int>(looks->arenas.size());
    // The remainder keeps an older choice in range if the asset now has fewer looks: position 3 of
    // two looks reads entry 1.
    UITools::ChangeText(customizers[d].label, looks->arenas[static_cast<size_t>(indexes[d] % count)].lookName);
  }
}
