#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class ArenaCustomizationCompareTest;

// The tool scene "ArenaCompare" (`tabletennis-tools arena-compare --model=M --steps=K`): the
// match scene of a default match with its arena as model 0 (normal shading) and a second arena
// model (ambient shading), both showing "ArenaCustomizations", and the comparison between them.
// Once the first look is applied it steps model M's choice K times (back for a negative K),
// applies it and reports the labels, the applied look and the players' shading, then quits.
class ArenaCompareTool : public engine::Component {
 public:
  static constexpr const char* kScene = "ArenaCompare";
  static void Register();

  engine::Ref<ArenaCustomizationCompareTest> compare;
  void Start() override;

 private:
  engine::Routine Run(int model, int steps);
};
