#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class DartAssembler;
class DartRotation;

// The tool scene "DartsKit" (`tabletennis-tools darts --dart=N`): a dart display (assembler,
// rotation, design marker) that assembles ready-made dart N of "SinglePlayerDartConfig" from the
// parts of "DartModelConfig", reports the difficulty ranges and where each part sits, spins the
// dart for a second and reports its turn, then quits.
class DartsKitTool : public engine::Component {
 public:
  static constexpr const char* kScene = "DartsKit";
  static void Register();
  // The part templates the shipped config names ("DartModels/Barrel0", ..).
  static void RegisterPartTemplates();

  engine::Ref<DartAssembler> assembler;
  engine::Ref<DartRotation> rotation;

  void Start() override;
  // After the frame's Updates: a second of frames counts every turn the rotation made in it.
  void LateUpdate() override;

 private:
  int frames_ = -1;
};
