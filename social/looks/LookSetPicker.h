#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "social/looks/CustomisationConfig.h"
#include "social/looks/Persona.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
class LookSetPicker;

// One look's button of a look-set picker.
class LookButton : public engine::Component {
 public:
  engine::Ref<ui::Label> name;
  engine::Ref<ui::Sprite> background;
  // The look by its position in the picker's set, found again at each use, so that a set that
  // grows while the button lives never leaves it pointing at a moved record.
  int myLookId = -1;
  const CustomisationConfig::Look* myLook() const;
  engine::Ref<LookSetPicker> myPicker;
  engine::Color selectedColour = engine::Color(0.2f, 0.8f, 0.2f, 1.0f);
  engine::Color deselectedColour = engine::Color::white();

  void Init(const CustomisationConfig::Look& look, int lookId, engine::Ref<LookSetPicker> picker);
  void OnSelectLook();
  void UpdateLookSelection(bool isSelected);
  void Update() override;
};

// A developer's picker of one look set for the preview of imported looks: a button per look of
// the set that the preview's gender may wear; a click hands the look to the preview.
class LookSetPicker : public engine::Component {
 public:
  // What the picker needs of the preview (the tools' look preview implements it).
  class Preview {
   public:
    virtual ~Preview() = default;
    virtual PersonaGender previewGender() const = 0;
    virtual void ApplySelectedLook(const CustomisationConfig::Look& look, int setId) = 0;
  };

  // Where the buttons are made (the picker's own object when unset).
  engine::Ref<engine::GameObject> table;
  engine::Ref<ui::Label> setName;
  std::vector<engine::Ref<LookButton>> buttons;
  // The set, by its position in the configuration in force (-1: none), so that a configuration
  // that grows never leaves the picker pointing at a moved set.
  int mySetId = -1;
  // The preview's component, which implements Preview; none until Init.
  engine::Ref<engine::Component> previewController;
  int looksCount = 0;
  std::map<PersonaGender, Persona> genderSpecificLooks;

  const CustomisationConfig::LookSet* mySet() const;
  // The preview while its component lives; null otherwise.
  Preview* preview() const { return dynamic_cast<Preview*>(previewController.get()); }
  // `preview` is a component that implements Preview.
  void Init(int setId, engine::Ref<engine::Component> preview);
  void CreateLookButtons();
  void LookSelected(const CustomisationConfig::Look& look);
  Persona SelectGender(const Persona& myPersona, PersonaGender newGender) const;
  void SaveGenderSpecificLooks(const Persona& myPersona);
  static const CustomisationConfig::Look* GetSimilarGenderLook(const std::string& name, PersonaGender gender,
                                                               CustomisationConfig::LookSetType type);
  void Update() override;
};
