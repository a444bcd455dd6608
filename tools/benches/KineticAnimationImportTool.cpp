#include "tools/benches/KineticAnimationImportTool.h"

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "match/kinetic/KineticAnimationInfo.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticAnimationsStateEnum.h"
#include "match/player/PlayerTemplates.h"
#include "tools/ToolOptions.h"
#include "tools/benches/KineticAnimationImport.h"

namespace {
std::string Vector(engine::Vector3 v) {
  return "(" + ToolOptions::Fixed(v.x, 3) + ", " + ToolOptions::Fixed(v.y, 3) + ", " + ToolOptions::Fixed(v.z, 3) + ")";
}
}  // namespace

void KineticAnimationImportTool::Register() {
  engine::SceneManager::RegisterScene(kScene, [] {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    engine::Ref<KineticAnimationImportTool> tool = root->AddComponent<KineticAnimationImportTool>();
    const PlayerTemplates::Body body =
        PlayerTemplates::BuildBody(engine::GameObject::Create("Player", root->transform()), -1, {0, 0, -2.2f});
    if (!body.body || !body.animator) return;
    engine::Ref<KineticAnimationImport> importer = body.body->AddComponent<KineticAnimationImport>();
    importer->hitHandTransform = body.hand;
    importer->racketCenterTransform = body.racket;
    tool->importer = importer;
  });
}

void KineticAnimationImportTool::Start() {
  const std::optional<std::string> name = ToolOptions::Text("animation", "HopLeftShort");
  if (!name) {
    engine::Application::Quit(2);
    return;
  }
  const std::optional<KineticAnimationsStateEnum> value = kinetic_names::KineticByName(*name);
  if (!value) {
    ToolOptions::Fail("--animation is the name of a kinetic animation, not '" + *name + "'");
    return;
  }
  const auto db = KineticAnimationInfoDB::instance();
  if (!importer || !db) {
    engine::Log::Error("The animation import needs a player body and the database KineticAnimationInfoDB");
    engine::Application::Quit(1);
    return;
  }
  MoveAnimationInfo* record = db->GetOrCreateAnimationByEnum(*value);
  if (record == nullptr || !(record->clipLength > 0.0f)) {
    engine::Log::Error("The animation " + *name + " has no record with a length in KineticAnimationInfoDB");
    engine::Application::Quit(1);
    return;
  }
  name_ = *name;
  shippedChange_ = record->positionChange;
  if (const auto* hit = dynamic_cast<const HitAnimationInfo*>(record)) shippedHit_ = hit->hitPosition;
  engine::Log::Report("Importing " + name_ + ", " + ToolOptions::Fixed(record->clipLength, 3) +
                      " s long, at time scale " + ToolOptions::Fixed(importer->importTimeScale, 2));
  engine::Ref<KineticAnimationImportTool> self(this);
  importer->ImportAnimation(record, [self] {
    if (self) self->done_ = true;
  });
  frames_ = 0;
}

void KineticAnimationImportTool::Update() {
  if (frames_ < 0 || !importer) return;
  ++frames_;
  if (done_) {
    frames_ = -1;
    Report();
    engine::Application::Quit(0);
  } else if (frames_ >= 1200) {
    frames_ = -1;
    engine::Log::Report("The animator never finished " + name_ + " within 20 s");
    engine::Application::Quit(1);
  }
}

void KineticAnimationImportTool::Report() {
  const auto db = KineticAnimationInfoDB::instance();
  const MoveAnimationInfo* record = db ? db->GetAnimation(name_) : nullptr;
  if (record == nullptr) return;
  engine::Log::Report("Measured " + name_ + ": position change " + Vector(record->positionChange) + " (shipped " +
                      Vector(shippedChange_) + "), turn " +
                      ToolOptions::Fixed(record->rotationChange.eulerAngles().y, 1) + " degrees");
  for (const KineticAnimationInfo::CheckpointInfo& c : record->checkpoints) {
    engine::Log::Report("Checkpoint at " + ToolOptions::Fixed(c.time, 3) + " s: " + Vector(c.positionChange) +
                        ", hand at " + Vector(c.hitHandPositionChange));
  }
  if (const auto* hit = dynamic_cast<const HitAnimationInfo*>(record)) {
    engine::Log::Report("Hit position " + Vector(hit->hitPosition) + " (shipped " + Vector(shippedHit_) + ")");
  }
}
