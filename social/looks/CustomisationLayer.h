#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "social/looks/Persona.h"

namespace ui {
class Label;
class UIInput;
}  // namespace ui
class CustomisationTabController;
class GenderCustomisationButton;
class PersonaModel;
class SkinCustomisationController;

// The tabbed customisation panel: the player's character with a grid of look buttons per tab, the
// skin buttons, the two gender buttons and the player's name. A click dresses the character at
// once; there is no basket (every button reads "Owned"). Saving stores the name and the outfit.
// A plain scene component, not a screen of the navigation stack.
class CustomisationLayer : public engine::Component {
 public:
  using Gender = PersonaGender;

  engine::Ref<engine::GameObject> mainBackgroundCamera;
  engine::Ref<engine::GameObject> customisationCamera;
  // Shows the player's name.
  engine::Ref<ui::Label> name;
  // Its text is saved as the name.
  engine::Ref<ui::UIInput> nameLabel;
  std::vector<engine::Ref<CustomisationTabController>> customisationTabs;
  engine::Ref<SkinCustomisationController> skinController;
  engine::Ref<GenderCustomisationButton> maleButton;
  engine::Ref<GenderCustomisationButton> femaleButton;
  Persona myPersona;

  // Builds the panel (hidden) under root: a tab of hair and face, one of shirts and pants, and
  // one button per skin; an empty model: the menu character when the panel is shown.
  static engine::Ref<CustomisationLayer> Build(const engine::Ref<engine::GameObject>& root,
                                               const std::string& objectName, engine::Ref<PersonaModel> model);

  void OnGenderSelect(Gender gender);
  void SaveSelection();
  void UpdateCustomisationView();
  static void SetActiveCameraIfNotNull(const engine::Ref<engine::GameObject>& camera, bool active);

  void OnEnable() override;
  void OnDisable() override;
};
