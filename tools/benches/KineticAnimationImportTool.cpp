/*
 * Runs kinetic animation imports from the command line, one after another, and turns their outcome
 * into log lines, an exit code and, on request, a database file. Start checks the options and
 * begins either with one record of the loaded database or with a queue over a database authored
 * from the animation set. The import's callback just notes the result; Update polls it once a
 * frame, reports the measured record, and starts the next import or quits. frames_ serves as frame
 * counter and as switch: while it is negative, Update does nothing. Register has to run before the
 * scene is loaded by name.
 */
#include "tools/benches/KineticAnimationImportTool.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/animation/AnimationClip.h"
#include "match/kinetic/KineticAnimationInfo.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticAnimationsStateEnum.h"
#include "match/kinetic/PlayerAnimationSet.h"
#include "match/player/PlayerTemplates.h"
#include "tools/ToolOptions.h"

namespace {
std::string Vector(engine::Vector3 v) {
  return "(" + ToolOptions::Fixed(v.x, 3) + ", " + ToolOptions::Fixed(v.y, 3) + ", " + ToolOptions::Fixed(v.z, 3) + ")";
}

// The first clip of that name wins. The pointer reaches into set.clips, so it holds only as long
// as the set lives and its clip list is unchanged.
const engine::AnimationClip* FindClip(const PlayerAnimationSet& set, const std::string& name) {
  for (const engine::AnimationClip& clip : set.clips) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

// Fills in what is known without playing the clip. The fields an import measures, such as
// positionChange and checkpoints, are left as the record was constructed.
void Author(const engine::AnimationClip& clip, const PlayerAnimationSet::ImportSettings& s, MoveAnimationInfo& info) {
  info.animatorStateName = clip.name;
  info.clipLength = clip.length;
  info.xAdjustRange = s.xAdjustRange;
  info.zAdjustRange = s.zAdjustRange;
  info.angleAdjustRange = s.angleAdjustRange;
  info.animationSpeedRange = s.animationSpeedRange;
  info.adjustmentsTimeWindow = s.adjustmentsTimeWindow;
}

void AuthorHit(const engine::AnimationClip& clip, const PlayerAnimationSet::ImportSettings& s, HitAnimationInfo& info) {
  Author(clip, s, info);
  info.hitTime = clip.EventTime(PlayerAnimationSet::kHitEvent);
  // A negative time means the clip lacks the event. The error is logged but the record stays in
  // the database with a hit at 0, so the exit code alone does not show the problem.
  if (info.hitTime < 0.0f) {
    engine::Log::Error("The clip " + clip.name + " has no " + PlayerAnimationSet::kHitEvent + " event");
    info.hitTime = 0.0f;
  }
  info.xHitAdjustRange = s.xHitAdjustRange;
  info.yHitAdjustRange = s.yHitAdjustRange;
  info.zHitAdjustRange = s.zHitAdjustRange;
  info.minDistanceFromTable = s.minDistanceFromTable;
}

// Written beside the target, then moved over it, so no half-written file is left.
bool WriteText(const std::string& path, const std::string& text) {
  // The suffix keeps the partial file in the target's own folder, so the rename stays within one
  // file system.
  const std::string partial = path + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the last buffered bytes, which can fail on a full disk, so the stream is
    // tested after it. The same test catches a file that could not be opened, for example in a
    // folder that does not exist.
    out.close();
    if (!out) {
      std::remove(partial.c_str());
      return false;
    }
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    return false;
  }
  return true;
}
}  // namespace

KineticAnimationImportTool::KineticAnimationImportTool() = default;

KineticAnimationImportTool::~KineticAnimationImportTool() = default;

void KineticAnimationImportTool::Register() {
  engine::SceneManager::RegisterScene(kScene, [] {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    // The tool is added before the body is built, so a scene whose body cannot be made still has a
    // driver to say so.
    engine::Ref<KineticAnimationImportTool> tool = root->AddComponent<KineticAnimationImportTool>();
    const PlayerTemplates::Body body =
        PlayerTemplates::BuildBody(engine::GameObject::Create("Player", root->transform()), -1, {0, 0, -2.2f});
    // Leaves tool->importer unset, which Start reports before quitting with exit code 1.
    if (!body.body || !body.animator) return;
    engine::Ref<KineticAnimationImport> importer = body.body->AddComponent<KineticAnimationImport>();
    importer->hitHandTransform = body.hand;
    importer->racketCenterTransform = body.racket;
    importer->importTimeScale = kImportTimeScale;
    tool->importer = importer;
  });
}

std::unique_ptr<KineticAnimationInfoDB> KineticAnimationImportTool::AuthoredDatabase(const PlayerAnimationSet& set) {
  auto db = std::make_unique<KineticAnimationInfoDB>();
  db->globalPosInfluenceWithIKWeight = set.globalPosInfluenceWithIKWeight;
  for (const PlayerAnimationSet::ImportSettings& s : set.kinetic) {
    const engine::AnimationClip* clip = FindClip(set, s.clip);
    // One missing clip does not stop the run. With 33 settings and one clip missing, 32 records
    // are made, and the counts in the later reports say 32.
    if (clip == nullptr) {
      engine::Log::Error("The animation set has no clip " + s.clip + " to measure");
      continue;
    }
    switch (s.list) {
      case PlayerAnimationSet::List::Move: Author(*clip, s, db->moveAnimations.emplace_back()); break;
      case PlayerAnimationSet::List::Hit: AuthorHit(*clip, s, db->hitAnimations.emplace_back()); break;
      case PlayerAnimationSet::List::ServeMove: Author(*clip, s, db->serveMoveAnimations.emplace_back()); break;
      case PlayerAnimationSet::List::ServeHit: AuthorHit(*clip, s, db->serveHitAnimations.emplace_back()); break;
    }
  }
  return db;
}

std::string KineticAnimationImportTool::DatabaseText(const KineticAnimationInfoDB& db) {
  // nlohmann::json keeps object keys sorted, so the order in which fields are added does not
  // affect the text.
  return nlohmann::json(db).dump(2) + "\n";
}

void KineticAnimationImportTool::Start() {
  const bool all = engine::CommandLine::Flag("all");
  const std::optional<std::string> out = ToolOptions::Text("out", "");
  const std::optional<std::string> name = ToolOptions::Text("animation", "HopLeftShort");
  // No value here means the option was given in a form Text does not accept, such as --out with an
  // empty value. Exit code 2 marks a bad command line, 1 a run that failed.
  if (!out || !name) {
    engine::Application::Quit(2);
    return;
  }
  if (!out->empty() && !all) {
    ToolOptions::Fail("--out writes the whole database: give it with --all");
    return;
  }
  // Asks the command line itself, because name holds the default HopLeftShort even when no
  // --animation was given.
  if (all && engine::CommandLine::Option("animation")) {
    ToolOptions::Fail("--all measures every animation: leave out --animation");
    return;
  }
  if (!importer) {
    engine::Log::Error("The animation import needs a player body with its animator");
    engine::Application::Quit(1);
    return;
  }
  // Both starters have already reported and asked to quit when they return false. frames_ is then
  // still -1, so Update stays idle until the application ends.
  if (all ? !StartAll(*out) : !StartOne(*name)) return;
  frames_ = 0;
}

bool KineticAnimationImportTool::StartOne(const std::string& name) {
  const std::optional<KineticAnimationsStateEnum> value = kinetic_names::KineticByName(name);
  if (!value) {
    ToolOptions::Fail("--animation is the name of a kinetic animation, not '" + name + "'");
    return false;
  }
  const auto db = KineticAnimationInfoDB::instance();
  if (!db) {
    engine::Log::Error("The animation import needs the database KineticAnimationInfoDB");
    engine::Application::Quit(1);
    return false;
  }
  MoveAnimationInfo* record = db->GetOrCreateAnimationByEnum(*value);
  // The record may have been made by the call above because the database had none, so its length
  // is checked too. Written as a negation, the test also turns away a NaN length.
  if (record == nullptr || !(record->clipLength > 0.0f)) {
    engine::Log::Error("The animation " + name + " has no record with a length in KineticAnimationInfoDB");
    engine::Application::Quit(1);
    return false;
  }
  name_ = name;
  // Copied before the import starts, since the import writes its results into this same record and
  // the old values would be gone by the time ReportOne prints them.
  shippedChange_ = record->positionChange;
  if (const auto* hit = dynamic_cast<const HitAnimationInfo*>(record)) shippedHit_ = hit->hitPosition;
  engine::Log::Report("Importing " + name_ + ", " + ToolOptions::Fixed(record->clipLength, 3) +
                      " s long, at time scale " + ToolOptions::Fixed(importer->importTimeScale, 2));
  StartImport(record);
  return true;
}

bool KineticAnimationImportTool::StartAll(const std::string& out) {
  const auto set = engine::Resources::Load<PlayerAnimationSet>(PlayerAnimationSet::kAssetName);
  if (!set) {
    engine::Log::Error(std::string("The animation import needs the animation set ") + PlayerAnimationSet::kAssetName);
    engine::Application::Quit(1);
    return false;
  }
  database_ = AuthoredDatabase(*set);
  // The queue points into the database's own lists, so it is filled after the last record was
  // added. Appending to a list while queue_ is in use could leave its pointers dangling.
  for (auto& r : database_->moveAnimations) queue_.push_back(&r);
  for (auto& r : database_->hitAnimations) queue_.push_back(&r);
  for (auto& r : database_->serveMoveAnimations) queue_.push_back(&r);
  for (auto& r : database_->serveHitAnimations) queue_.push_back(&r);
  if (queue_.empty()) {
    engine::Log::Error(std::string("The animation set ") + PlayerAnimationSet::kAssetName +
                       " names no animation to measure");
    engine::Application::Quit(1);
    return false;
  }
  out_ = out;
  engine::Log::Report("Importing " + std::to_string(queue_.size()) + " animations of " +
                      PlayerAnimationSet::kAssetName + " at time scale " +
                      ToolOptions::Fixed(importer->importTimeScale, 2));
  StartImport(queue_[0]);
  return true;
}

void KineticAnimationImportTool::StartImport(MoveAnimationInfo* record) {
  running_ = record;
  // Reset before ImportAnimation is called: an import that cannot start may call back at once, and
  // a later reset would wipe out that result.
  ended_ = false;
  frames_ = 0;
  engine::Ref<KineticAnimationImportTool> self(this);
  importer->ImportAnimation(record, [self](ImportResult result) {
    // The importer can hold the callback longer than the tool exists. The next import is not
    // started from here but from Update, after the importer has finished ending this one.
    if (!self) return;
    self->ended_ = true;
    self->result_ = result;
  });
}

void KineticAnimationImportTool::Update() {
  // Frames can still run after Quit was requested, and the negative count keeps them from
  // reporting or quitting a second time.
  if (frames_ < 0 || !importer || running_ == nullptr) return;
  ++frames_;
  const std::string name = running_->animatorStateName;
  // The end is looked at before the limit, so an import that has ended by frame 1200 still counts.
  // Without an end, the 1200th Update fails the run.
  if (!ended_) {
    if (frames_ >= kFramesPerImport) {
      frames_ = -1;
      engine::Log::Error("The animator never finished " + name + " within 20 s");
      engine::Application::Quit(1);
    }
    return;
  }
  // With --all a single failed import ends the whole run. Finish is then not reached, so no
  // incomplete database is written.
  if (result_ != ImportResult::Done) {
    frames_ = -1;
    engine::Log::Error("The import of " + name + " ended " + KineticAnimationImport::ResultName(result_));
    engine::Application::Quit(1);
    return;
  }
  // Only StartAll makes a database of its own, so its absence means a single animation was asked
  // for.
  if (!database_) {
    frames_ = -1;
    ReportOne();
    engine::Application::Quit(0);
    return;
  }
  ReportMeasured(*running_);
  // next_ is the index of the import that just ended. With 32 records it goes from 31 to 32 after
  // the last one, which fails the test and leads to Finish.
  if (++next_ < queue_.size()) {
    StartImport(queue_[next_]);
    return;
  }
  frames_ = -1;
  Finish();
}

void KineticAnimationImportTool::ReportOne() {
  const MoveAnimationInfo* record = running_;
  engine::Log::Report("Measured " + name_ + ": position change " + Vector(record->positionChange) + " (shipped " +
                      Vector(shippedChange_) + "), turn " +
                      ToolOptions::Fixed(record->rotationChange.eulerAngles().y, 1) + " degrees");
  for (const KineticAnimationInfo::CheckpointInfo& c : record->checkpoints) {
    engine::Log::Report("Checkpoint at " + ToolOptions::Fixed(c.time, 3) + " s: " + Vector(c.positionChange) +
                        ", hand at " + Vector(c.hitHandPositionChange));
  }
  // Strokes are held through the base type, so the cast is what tells a stroke from a plain move.
  if (const auto* hit = dynamic_cast<const HitAnimationInfo*>(record)) {
    engine::Log::Report("Hit position " + Vector(hit->hitPosition) + " (shipped " + Vector(shippedHit_) + ")");
  }
}

void KineticAnimationImportTool::ReportMeasured(const MoveAnimationInfo& record) {
  std::string line = "Measured " + record.animatorStateName + ": position change " + Vector(record.positionChange) +
                     ", turn " + ToolOptions::Fixed(record.rotationChange.eulerAngles().y, 1) + " degrees";
  for (const KineticAnimationInfo::CheckpointInfo& c : record.checkpoints) {
    line += ", checkpoint at " + ToolOptions::Fixed(c.time, 3) + " s";
  }
  if (const auto* hit = dynamic_cast<const HitAnimationInfo*>(&record)) {
    line += ", hit position " + Vector(hit->hitPosition);
  }
  engine::Log::Report(line);
}

void KineticAnimationImportTool::Finish() {
  const std::string count = std::to_string(queue_.size());
  // Without --out the measurements exist only in the log lines and are dropped with the tool.
  if (out_.empty()) {
    engine::Log::Report("Measured " + count + " animations");
    engine::Application::Quit(0);
    return;
  }
  if (!WriteText(out_, DatabaseText(*database_))) {
    engine::Log::Error("Cannot write the database to " + out_);
    engine::Application::Quit(1);
    return;
  }
  engine::Log::Report("Wrote the database of " + count + " animations to " + out_);
  engine::Application::Quit(0);
}
