#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "social/looks/AILooksDB.h"
#include "social/looks/CustomisationConfig.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
class AiCustomisationController;
class PersonaModel;

// One opponent look's button of the look editor.
class AiCustomisationSelectorButton : public engine::Component {
 public:
  engine::Ref<ui::Label> name;
  engine::Ref<ui::Sprite> background;
  // The entry of the opponents' table, which outlives the button's use of it.
  const AILooksDB::AIPlayerLook* myLook = nullptr;
  engine::Ref<AiCustomisationController> myController;
  engine::Color selectedColour = engine::Color(0.2f, 0.8f, 0.2f, 1.0f);
  engine::Color deselectedColour = engine::Color::white();

  void Init(const AILooksDB::AIPlayerLook& look, engine::Ref<AiCustomisationController> controller);
  void OnSelectLook();
  void UpdateLookSelection(bool isSelected);
  void Update() override;
};

// The developer's opponent look editor: a button per opponent look of "AILooksDB", and preview
// characters, each drawn with its own use, dressed in the chosen look again every frame so that
// edits of the table show at once.
class AiCustomisationController : public engine::Component {
 public:
  struct PersonaModelSettings {
    engine::Ref<PersonaModel> model;
    CustomisationConfig::ShaderUseType shaderType = CustomisationConfig::ShaderUseType::MenuConfigPlayer;
  };

  // Where the buttons are made.
  engine::Ref<engine::GameObject> table;
  std::vector<engine::Ref<AiCustomisationSelectorButton>> buttons;
  // The chosen entry's position in the table (-1: none), so that a growing table never leaves it
  // pointing at a moved entry.
  int activeLookIndex = -1;
  const AILooksDB::AIPlayerLook* activeLook() const;
  std::vector<PersonaModelSettings> models;

  void InitialiseButtons();
  void SelectLook(const AILooksDB::AIPlayerLook& look);

  void OnEnable() override { InitialiseButtons(); }
  void Update() override;

 private:
  void ApplyActive();
  // The table's entries with a button switched on.
  size_t laidOut_ = 0;
};
