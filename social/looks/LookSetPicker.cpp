#include "social/looks/LookSetPicker.h"

#include <utility>

#include "core/ZbFormat.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "social/looks/CustomisationSelectLayer.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

using Look = CustomisationConfig::Look;
using LookSet = CustomisationConfig::LookSet;

const Look* LookButton::myLook() const {
  const LookSet* set = myPicker ? myPicker->mySet() : nullptr;
  if (set == nullptr || myLookId < 0 || myLookId >= static_cast<int>(set->looks.size())) return nullptr;
  return &set->looks[static_cast<size_t>(myLookId)];
}

void LookButton::Init(const Look& look, int lookId, engine::Ref<LookSetPicker> picker) {
  myLookId = lookId;
  myPicker = std::move(picker);
  UITools::ChangeText(name, look.lookName);
}

void LookButton::OnSelectLook() {
  const Look* look = myLook();
  if (look == nullptr) return;
  myPicker->LookSelected(*look);
  UpdateLookSelection(true);
}

void LookButton::UpdateLookSelection(bool isSelected) {
  const engine::Color colour = isSelected ? selectedColour : deselectedColour;
  if (background) background->SetColor(colour);
  if (auto button = GetComponent<ui::Button>()) button->SetDefaultColor(colour);
}

void LookButton::Update() {
  if (const Look* look = myLook()) UITools::ChangeText(name, look->lookName);
}

const LookSet* LookSetPicker::mySet() const {
  const auto config = CustomisationConfig::instance();
  if (!config || mySetId < 0 || mySetId >= static_cast<int>(config->lookSets.size())) return nullptr;
  return &config->lookSets[static_cast<size_t>(mySetId)];
}

void LookSetPicker::Init(int setId, engine::Ref<engine::Component> preview) {
  mySetId = setId;
  previewController = std::move(preview);
  gameObject()->SetActive(true);
  if (const LookSet* set = mySet()) UITools::ChangeText(setName, set->lookSetName);
  CreateLookButtons();
}

void LookSetPicker::CreateLookButtons() {
  looksCount = 0;
  const LookSet* set = mySet();
  if (set != nullptr && preview() != nullptr) {
    const PersonaGender gender = preview()->previewGender();
    const Persona persona = SelectGender(Persona(gender), gender);
    const Look* defaultLook = set->GetDefaultLookForPersona(persona.gender);
    const engine::Ref<LookSetPicker> self(this);
    const engine::Ref<engine::GameObject> parent = table ? table : gameObject();
    for (size_t i = 0; i < set->looks.size(); ++i) {
      const Look& look = set->looks[i];
      if (!look.IsAvailable(persona.gender)) continue;
      const size_t at = static_cast<size_t>(looksCount);
      if (at >= buttons.size()) {
        auto button = screen_parts::AddButton(parent, ZbFormat::IndexName(static_cast<int>(i)), "", {}, nullptr);
        auto lookButton = button->gameObject()->AddComponent<LookButton>();
        lookButton->background = button->GetComponent<ui::Sprite>();
        lookButton->name = button->transform()->Find("Caption")->gameObject()->GetComponent<ui::Label>();
        const engine::Ref<LookButton> buttonRef = lookButton;
        button->onClick.push_back([buttonRef] {
          if (buttonRef) buttonRef->OnSelectLook();
        });
        buttons.push_back(lookButton);
      }
      const engine::Ref<LookButton>& button = buttons[at];
      button->Init(look, static_cast<int>(i), self);
      button->gameObject()->SetActive(true);
      button->transform()->SetLocalPosition({0.0f, -120.0f * static_cast<float>(at), 0.0f});
      if (&look == defaultLook) {
        button->OnSelectLook();
      } else {
        button->UpdateLookSelection(false);
      }
      ++looksCount;
    }
  }
  for (size_t i = static_cast<size_t>(looksCount); i < buttons.size(); ++i) UITools::SetActive(buttons[i], false);
}

void LookSetPicker::LookSelected(const Look& look) {
  if (Preview* target = preview()) target->ApplySelectedLook(look, mySetId);
  for (const auto& button : buttons) button->UpdateLookSelection(false);
}

Persona LookSetPicker::SelectGender(const Persona& myPersona, PersonaGender newGender) const {
  const auto remembered = genderSpecificLooks.find(newGender);
  return CustomisationSelectLayer::SelectGender(
      myPersona, newGender, remembered != genderSpecificLooks.end() ? &remembered->second : nullptr);
}

void LookSetPicker::SaveGenderSpecificLooks(const Persona& myPersona) {
  genderSpecificLooks[myPersona.gender] = myPersona;
}

const Look* LookSetPicker::GetSimilarGenderLook(const std::string& name, PersonaGender gender,
                                                CustomisationConfig::LookSetType type) {
  if (type == CustomisationConfig::LookSetType::Hair) return nullptr;
  const auto config = CustomisationConfig::instance();
  const LookSet* set = config ? config->GetLookSetForType(type) : nullptr;
  return set != nullptr ? set->GetLookByName(name, gender) : nullptr;
}

void LookSetPicker::Update() {
  if (const LookSet* set = mySet()) UITools::ChangeText(setName, set->lookSetName);
}
