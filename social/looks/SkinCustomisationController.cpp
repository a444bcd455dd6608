/*
 * Offers the skins that suit the persona's gender on a fixed row of buttons and shows the chosen
 * one on a display model. UpdateWithPersona has to run first, since it stores the persona and
 * binds the buttons. A click then passes from the button to SelectLook, which changes the persona,
 * dresses the model and refreshes the highlights.
 */
#include "social/looks/SkinCustomisationController.h"

#include "screens/UITools.h"
#include "social/looks/Persona.h"
#include "social/looks/PersonaModel.h"

using Look = CustomisationConfig::Look;

void SkinSelectButton::OnCustomiseClick() {
  if (customisationTabController && myLook != nullptr) customisationTabController->SelectLook(*myLook);
}

void SkinSelectButton::UpdateButtonSelectionHighlight(bool selected) { UITools::SetActive(enabledHighlight, selected); }

void SkinCustomisationController::UpdateWithPersona(Persona& persona) {
  myPersona = &persona;
  // Emptied first, so without a configuration or a skin set the loop below switches every button
  // off.
  looksToManage.clear();
  const auto config = CustomisationConfig::instance();
  if (const auto* set = config ? config->GetLookSetForType(CustomisationConfig::LookSetType::Skin) : nullptr)
    looksToManage = set->GetLooksApplicableForPersona(persona.gender);
  if (const Look* skin = persona.GetLookForType(CustomisationConfig::LookSetType::Skin); skin && displayModel && config)
    skin->ApplyLook(*displayModel, CustomisationConfig::ShaderUseType::MenuConfigPlayer, *config);
  const engine::Ref<SkinCustomisationController> self(this);
  // With five buttons and three skins, buttons 3 and 4 are hidden; skins beyond the last button
  // are not offered.
  for (size_t i = 0; i < customisationButtons.size(); ++i) {
    const engine::Ref<SkinSelectButton>& button = customisationButtons[i];
    if (!button) continue;
    const bool used = i < looksToManage.size();
    button->gameObject()->SetActive(used);
    if (!used) continue;
    button->customisationTabController = self;
    button->Init(*looksToManage[i]);
    button->UpdateButtonSelectionHighlight(persona.IsLookActive(*looksToManage[i]));
  }
}

void SkinCustomisationController::SelectLook(const Look& look) {
  if (myPersona == nullptr) return;
  // The persona changes before the highlights are refreshed, because they are worked out by asking
  // it which look is active.
  myPersona->ChangeLook(look);
  const auto config = CustomisationConfig::instance();
  if (displayModel && config)
    look.ApplyLook(*displayModel, CustomisationConfig::ShaderUseType::MenuConfigPlayer, *config);
  UpdateButtonHighlights();
}

void SkinCustomisationController::UpdateButtonHighlights() {
  // Stops at the shorter list: a hidden button beyond the looks may still hold a look from an
  // earlier persona.
  for (size_t i = 0; i < customisationButtons.size() && i < looksToManage.size(); ++i) {
    const Look* look = customisationButtons[i] ? customisationButtons[i]->myLook : nullptr;
    if (customisationButtons[i])
      customisationButtons[i]->UpdateButtonSelectionHighlight(myPersona != nullptr && look != nullptr &&
                                                              myPersona->IsLookActive(*look));
  }
}
