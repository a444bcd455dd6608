/*
 * Registers the darts kit's assets, part templates and scene, then runs the scene as a short
 * report. Start picks the ready-made dart, applies its looks to the assembler, logs where the
 * parts ended up and arms a frame counter. DartRotation turns the display meanwhile, and
 * LateUpdate logs the angle on the 60th counted frame and quits. The exit status is 0 after a full
 * run, 1 when an asset is unusable and 2 when the dart option gives no number.
 */
#include "tools/DartsKitTool.h"

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "tools/DartAssembler.h"
#include "tools/DartModelConfig.h"
#include "tools/ToolOptions.h"

namespace {
std::string Vector(engine::Vector3 v) {
  return "(" + ToolOptions::Fixed(v.x, 3) + ", " + ToolOptions::Fixed(v.y, 3) + ", " + ToolOptions::Fixed(v.z, 3) + ")";
}

// A part model: its root at the part's place along the dart, with one drawn child.
void PartTemplate(const std::string& name, float along) {
  engine::Templates::Register(name, [along](engine::Ref<engine::GameObject> root) {
    root->transform()->SetLocalPosition({0, along, 0});
    // The renderer sits on a child because ChangeTexture and SetAlpha search a part's children,
    // not its root.
    engine::GameObject::Create("Mesh", root->transform())->AddComponent<engine::Renderer>();
  });
}
}  // namespace

void DartsKitTool::RegisterPartTemplates() {
  // Barrels at the tip, shafts behind them, flights at the end (metres along the dart).
  PartTemplate("DartModels/Barrel0", 0.0f);
  PartTemplate("DartModels/Barrel1", 0.0f);
  PartTemplate("DartModels/Shaft0", 0.05f);
  PartTemplate("DartModels/Flight0", 0.1f);
  PartTemplate("DartModels/Flight1", 0.1f);
}

// Must run before the scene is loaded: Start loads both assets by type name, and ApplyLook
// instantiates the templates by name.
void DartsKitTool::Register() {
  engine::Resources::RegisterAssetType<DartModelConfig>(DartModelConfig::kTypeName);
  engine::Resources::RegisterAssetType<SinglePlayerDartConfig>(SinglePlayerDartConfig::kTypeName);
  RegisterPartTemplates();
  engine::SceneManager::RegisterScene(kScene, [] {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    engine::Ref<DartsKitTool> tool = root->AddComponent<DartsKitTool>();
    engine::Ref<engine::GameObject> display = engine::GameObject::Create("Dart", root->transform());
    tool->assembler = display->AddComponent<DartAssembler>();
    // On the same object as the assembler, so turning this transform carries all the parts hung
    // under it.
    tool->rotation = display->AddComponent<DartRotation>();
    display->AddComponent<DartDesign>();
  });
}

void DartsKitTool::Start() {
  const std::shared_ptr<DartModelConfig> config = DartModelConfig::instance();
  const std::shared_ptr<SinglePlayerDartConfig> darts = SinglePlayerDartConfig::instance();
  // An empty dart list is turned away here because the last valid position below would be -1.
  if (!config || !darts || darts->darts.empty()) {
    engine::Log::Error("The darts kit cannot start without DartModelConfig and its ready-made darts");
    engine::Application::Quit(1);
    return;
  }
  const std::optional<std::int64_t> dart =
      ToolOptions::Integer("dart", 0, 0, static_cast<std::int64_t>(darts->darts.size()) - 1);
  if (!dart) {
    engine::Application::Quit(2);
    return;
  }
  engine::Log::Report("Dart difficulty range " + ToolOptions::Fixed(config->difficultyMultRange.min) + " to " +
                      ToolOptions::Fixed(config->difficultyMultRange.max));
  for (const DartModelConfig::DartPart& part : config->dartModels) {
    engine::Log::Report("Part " + DartPropertyTypeName(part.type) + ": " + std::to_string(part.look.size()) +
                        " looks, difficulty " + ToolOptions::Fixed(part.difficultyMultRange.min) + " to " +
                        ToolOptions::Fixed(part.difficultyMultRange.max));
  }
  // Parts are matched by type, not by position, so the two assets may list them in different
  // orders. An entry whose type the config lacks places nothing.
  for (const SinglePlayerDartConfig::DartPartInfo& info : darts->darts[static_cast<size_t>(*dart)].parts) {
    for (const DartModelConfig::DartPart& part : config->dartModels) {
      if (part.type == info.type) part.ApplyLook(*assembler, info.lookIndex);
    }
  }
  for (const DartAssembler::AssembledPart& part : assembler->assembledParts) {
    if (!part.model) continue;
    const engine::Ref<engine::Transform> t = part.model->transform();
    std::string texture = "no texture";
    // The first child is enough for the report, since ChangeTexture gives all drawn children the
    // same texture.
    if (t->childCount() > 0) {
      if (auto renderer = t->GetChild(0)->gameObject()->GetComponent<engine::Renderer>()) {
        const auto found = renderer->material.textures.find("_MainTex");
        if (found != renderer->material.textures.end()) texture = "texture " + found->second;
      }
    }
    // The place is local to the assembler and already scaled: a flight template at 0.1 is reported
    // at 0.130.
    engine::Log::Report("Placed " + DartPropertyTypeName(part.type) + " model " + std::to_string(part.modelIndex) +
                        " at " + Vector(t->localPosition()) + " scale " + ToolOptions::Fixed(t->localScale().x) + ", " +
                        texture);
  }
  // Starts the count in LateUpdate. The early returns above leave it at -1, so a failed start
  // isn't followed by a spin report and an exit status of 0.
  frames_ = 0;
}

void DartsKitTool::LateUpdate() {
  if (frames_ < 0 || !rotation) return;
  // The 60th call goes on, which is one second at 60 frames a second.
  if (++frames_ < 60) return;
  // Back to not counting, so frames that still run after Quit don't report again.
  frames_ = -1;
  engine::Log::Report("Spun " + ToolOptions::Fixed(rotation->angle, 1) + " degrees at " +
                      ToolOptions::Fixed(rotation->angularVelocity, 0) + " degrees a second");
  engine::Application::Quit(0);
}
