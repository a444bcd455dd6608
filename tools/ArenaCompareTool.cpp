/*
 * Registers a scene that sets an arena comparison beside a default match, then drives it from the
 * command line. The scene builder creates the match, a second arena, two labels and an inactive
 * comparison; Start() reads the options and activates the comparison, and Run() lets its first
 * apply pass before stepping, applying and reporting. The exit code is 2 for unusable options or a
 * missing comparison and 0 after a full run.
 */
#include "tools/ArenaCompareTool.h"

#include <cstdlib>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "match/setup/MatchParameters.h"
#include "matchscene/CourtSolids.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "presentation/looks/ArenaCustomizer.h"
#include "shell/GameScenes.h"
#include "tools/ArenaCustomizationCompareTest.h"
#include "tools/ToolOptions.h"

namespace {
using Shading = CustomisationConfig::ShadingType;

// A second arena model: the arena's parts, each with its own material, and its customizer.
engine::Ref<ArenaCustomizer> SecondArena() {
  engine::Ref<engine::GameObject> arena = engine::GameObject::Create("ArenaModel1");
  engine::Ref<ArenaCustomizer> customizer = arena->AddComponent<ArenaCustomizer>();
  for (const char* part : {"Floor", "Walls", "Barriers", "Crowd"}) {
    // The parts are children of the arena object, which is the one the comparison switches on and
    // off.
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(part, arena->transform());
    go->AddComponent<engine::Renderer>();
    CourtSolids::ShapeArenaPart(go);
    customizer->modelTransforms.push_back({part, go->transform()});
  }
  return customizer;
}

engine::Ref<ui::Label> Label(const char* name) { return engine::GameObject::Create(name)->AddComponent<ui::Label>(); }

const char* ShadingName(Shading shading) { return shading == Shading::Ambient ? "Ambient" : "Normal"; }
}  // namespace

void ArenaCompareTool::Register() {
  engine::SceneManager::RegisterScene(kScene, [] {
    MatchParameters::InitParameters(MatchParameters::MatchParams::CreateDefault());
    GameScenes::BuildMatchScene();
    const engine::Ref<TableTennisGameStartScript> starter =
        engine::Object::FindObjectOfType<TableTennisGameStartScript>();
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    engine::Ref<ArenaCompareTool> tool = root->AddComponent<ArenaCompareTool>();
    // The comparison is made inactive so that its first apply starts once it is set up.
    engine::Ref<engine::GameObject> compareGo = engine::GameObject::Create("ArenaCustomizationCompareTest");
    compareGo->SetActive(false);
    tool->compare = compareGo->AddComponent<ArenaCustomizationCompareTest>();
    tool->compare->gameStart = starter;
    ArenaCustomizationCompareTest::CustomizerDefinition first;
    // Without a start script the first model has no customizer; the comparison tests for that and
    // still steps its label.
    first.customizer = starter ? starter->arenaCustomizer : engine::Ref<ArenaCustomizer>();
    first.label = Label("Label0");
    ArenaCustomizationCompareTest::CustomizerDefinition second;
    second.customizer = SecondArena();
    // The two models differ in shading, so the shading in the final report also tells which model
    // dressed the players.
    second.shadingType = Shading::Ambient;
    second.label = Label("Label1");
    tool->compare->customizers = {first, second};
  });
}

void ArenaCompareTool::Start() {
  // The model is limited to 0 or 1, matching the two customizers the scene builder fills in.
  const std::optional<std::int64_t> model = ToolOptions::Integer("model", 0, 0, 1);
  const std::optional<std::int64_t> steps = ToolOptions::Integer("steps", 1, -1000, 1000);
  if (!model || !steps || !compare) {
    engine::Application::Quit(2);
    return;
  }
  // Activation lets OnEnable() start the delayed first apply, by now with the customizers and the
  // start script in place.
  compare->gameObject()->SetActive(true);
  StartCoroutine(Run(static_cast<int>(*model), static_cast<int>(*steps)));
}

// The three frames cover the one that FirstApply() lets pass. Without the wait its Apply(0) could
// come after Apply(model) and bring model 0 back into view.
engine::Routine ArenaCompareTool::Run(int model, int steps) {
  // The match's players are made and the first look applied.
  for (int frame = 0; frame < 3; ++frame) co_await engine::NextFrame{};
  // Each pass moves by one look: -1 makes a single backward step, from position 0 to the last
  // look, and 0 leaves the choice alone.
  for (int i = 0; i < std::abs(steps); ++i) compare->ChangeArena(model, steps > 0 ? 1 : -1);
  compare->Apply(model);
  // Apply(model) has hidden the other model by now, so the lines show which one is in view.
  for (size_t d = 0; d < compare->customizers.size(); ++d) {
    const auto& definition = compare->customizers[d];
    engine::Log::Report(
        "Model " + std::to_string(d) + ": " + (definition.label ? definition.label->text() : "") + " at position " +
        std::to_string(compare->indexes[d]) + ", " +
        (definition.customizer && definition.customizer->gameObject()->activeSelf() ? "shown" : "hidden"));
  }
  const auto& shown = compare->customizers[static_cast<size_t>(model)];
  engine::Log::Report("Applied " + (shown.customizer ? shown.customizer->appliedLook : std::string()) + " on model " +
                      std::to_string(model) + ", " + std::to_string(compare->playersDressed) + " players dressed " +
                      ShadingName(compare->lastShading));
  engine::Application::Quit(0);
}
