#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "social/looks/CustomisationConfig.h"

namespace ui {
class Label;
class ScrollView;
class Sprite;
}  // namespace ui
class Persona;
class PersonaModel;
class CustomisationTabController;

// One look's button of a tab of the tabbed panel: a click puts the look on the character.
class CustomisationButton : public engine::Component {
 public:
  engine::Ref<ui::Sprite> lookPreview;
  engine::Ref<ui::Label> price;
  engine::Ref<CustomisationTabController> customisationTabController;
  engine::Ref<engine::GameObject> enabledHighlight;
  const CustomisationConfig::Look* myLook = nullptr;

  // Binds the look; the price label reads "Owned".
  void Init(const CustomisationConfig::Look& look, engine::Ref<CustomisationTabController> controller);
  void OnCustomiseClick();
  void UpdateButtonSelectionHighlight(bool selected);
};

// One tab of the tabbed panel: a grid with a button per look of its look-set types that fits the
// gender the list was first built for.
class CustomisationTabController : public engine::Component {
 public:
  using LookSetType = CustomisationConfig::LookSetType;
  using Look = CustomisationConfig::Look;

  engine::Ref<PersonaModel> displayModel;
  std::vector<LookSetType> lookTypesToManage;
  // Where the buttons are made.
  engine::Ref<engine::GameObject> grid;
  engine::Ref<ui::ScrollView> view;
  std::vector<engine::Ref<CustomisationButton>> customisationButtons;
  bool isAligned = false;
  // Built when first needed and again only while empty, so a later gender switch keeps it.
  std::vector<const Look*> looksToManage;
  // The panel's persona, which outlives the tab's use of it; null before UpdateWithPersona.
  Persona* myPersona = nullptr;

  void UpdateWithPersona(Persona& persona);
  void SelectLook(const Look& look);
  void GenerateTab() { InitialiseButtonsForPage(); }
  void GeneratePage() { InitialiseButtonsForPage(); }
  void InitialiseButtonsForPage();
  void UpdateButtonHighlights();

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void FillLooks();
};
