#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

class KineticAnimationImport;

// The tool scene "KineticAnimationImport" (`tabletennis-tools animation-import
// --animation=NAME`): a player body with the animation import tool. It measures the named
// animation into its record of the kinetic animation database (in memory; the asset file is not
// written) and reports the measured root displacement, checkpoint and, for strokes, the hit
// position, each beside the shipped value, then quits.
class KineticAnimationImportTool : public engine::Component {
 public:
  static constexpr const char* kScene = "KineticAnimationImport";
  static void Register();

  engine::Ref<KineticAnimationImport> importer;

  void Start() override;
  void Update() override;

 private:
  void Report();

  std::string name_;
  engine::Vector3 shippedChange_;
  engine::Vector3 shippedHit_;
  int frames_ = -1;
  bool done_ = false;
};
