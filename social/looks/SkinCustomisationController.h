#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "social/looks/CustomisationConfig.h"

namespace ui {
class Sprite;
}
class Persona;
class PersonaModel;
class SkinCustomisationController;

// One of the skin buttons placed in the tabbed panel's scene.
class SkinSelectButton : public engine::Component {
 public:
  engine::Ref<ui::Sprite> lookPreview;
  engine::Ref<SkinCustomisationController> customisationTabController;
  engine::Ref<engine::GameObject> enabledHighlight;
  const CustomisationConfig::Look* myLook = nullptr;

  void Init(const CustomisationConfig::Look& look) { myLook = &look; }
  void OnCustomiseClick();
  void UpdateButtonSelectionHighlight(bool selected);
};

// The skin buttons of the tabbed panel: the persona's gender's skins, rebound at every update.
class SkinCustomisationController : public engine::Component {
 public:
  using Look = CustomisationConfig::Look;

  engine::Ref<PersonaModel> displayModel;
  // The panel's persona, which outlives the controller's use of it.
  Persona* myPersona = nullptr;
  std::vector<engine::Ref<SkinSelectButton>> customisationButtons;
  std::vector<const Look*> looksToManage;

  void UpdateWithPersona(Persona& persona);
  void SelectLook(const Look& look);
  void UpdateButtonHighlights();
};
