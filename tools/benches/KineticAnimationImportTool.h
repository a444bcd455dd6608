#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "tools/benches/KineticAnimationImport.h"

class KineticAnimationInfoDB;
class MoveAnimationInfo;
class PlayerAnimationSet;

// The tool scene "KineticAnimationImport": a player body with the animation import tool.
// `tabletennis-tools animation-import --animation=NAME` measures the named animation into its
// record of the loaded kinetic animation database (in memory) and reports the measured root
// displacement, checkpoint and, for strokes, the hit position, each beside the shipped value.
// `--all` measures every animation of the animation set "PlayerAnimationSet" into a database of
// its own, made from the set's import settings, and `--out=FILE` writes that database as the
// asset "KineticAnimationInfoDB" holds it. The scene quits when done; an import the animator does
// not play ends the run as failed.
class KineticAnimationImportTool : public engine::Component {
 public:
  static constexpr const char* kScene = "KineticAnimationImport";
  // The scene's import time scale: a small step keeps the hit moment's racket place, which the
  // import takes back only by the root's share of the frame, within a few millimetres.
  static constexpr float kImportTimeScale = 0.1f;
  // Frames one import may take before the run fails (20 s at 60 frames a second; the longest clip,
  // 1 s, takes 750 at this time scale).
  static constexpr int kFramesPerImport = 1200;
  static void Register();

  // The database as the set authors it: one record per import setting, in the setting's list and
  // order, with the clip's name and length, a stroke's "Hit" event time and the setting's
  // corrections; the measured fields are zero. A setting whose clip the set lacks is logged and
  // left out.
  static std::unique_ptr<KineticAnimationInfoDB> AuthoredDatabase(const PlayerAnimationSet& set);
  // The text the asset file holds: two-space indented JSON with a final newline.
  static std::string DatabaseText(const KineticAnimationInfoDB& db);

  engine::Ref<KineticAnimationImport> importer;

  KineticAnimationImportTool();
  ~KineticAnimationImportTool() override;

  void Start() override;
  void Update() override;

 private:
  using ImportResult = KineticAnimationImport::ImportResult;

  bool StartOne(const std::string& name);
  bool StartAll(const std::string& out);
  void StartImport(MoveAnimationInfo* record);
  void ReportOne();
  void ReportMeasured(const MoveAnimationInfo& record);
  void Finish();

  std::string name_;
  engine::Vector3 shippedChange_;
  engine::Vector3 shippedHit_;
  std::unique_ptr<KineticAnimationInfoDB> database_;  // --all: the database being measured
  std::vector<MoveAnimationInfo*> queue_;
  size_t next_ = 0;
  std::string out_;
  MoveAnimationInfo* running_ = nullptr;
  bool ended_ = false;
  ImportResult result_ = ImportResult::NotRunning;
  int frames_ = -1;
};
