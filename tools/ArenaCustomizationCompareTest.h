#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "social/looks/CustomisationConfig.h"
#include "ui/Label.h"

class ArenaCustomizer;
class TableTennisGameStartScript;

// Compares arena looks on two or more arena models: each model has its own arena-look asset and
// a label with the chosen look; stepping changes the choice, applying shows that model alone with
// the look and re-dresses the running match's players with the model's shading.
class ArenaCustomizationCompareTest : public engine::Component {
 public:
  struct CustomizerDefinition {
    engine::Ref<ArenaCustomizer> customizer;
    std::string customizationsFileName = "ArenaCustomizations";
    CustomisationConfig::ShadingType shadingType = CustomisationConfig::ShadingType::Normal;
    engine::Ref<ui::Label> label;
  };
  struct CustomizationArena {
    int arenaModelIndex = 0;
    std::string arenaName;
  };

  std::vector<CustomizerDefinition> customizers;
  engine::Ref<TableTennisGameStartScript> gameStart;
  std::vector<int> indexes;  // the chosen look's position, per definition
  // The players the last apply re-dressed, and with which shading.
  int playersDressed = 0;
  CustomisationConfig::ShadingType lastShading = CustomisationConfig::ShadingType::Normal;

  void Awake() override;
  void OnEnable() override;

  void Apply0() { Apply(0); }
  void Apply1() { Apply(1); }
  void NextArena() { ChangeArena(0, 1); }
  void PreviousArena() { ChangeArena(0, -1); }
  void NextArena1() { ChangeArena(1, 1); }
  void PreviousArena1() { ChangeArena(1, -1); }

  void Apply(int custDefIndex);
  void Apply(const CustomizationArena& arena);
  void ChangeArena(int index, int add);
  void ChangeLabels();

 private:
  engine::Routine FirstApply();
};
