/*
 * Fills a tab with one button per look and keeps the highlights in step with the persona.
 * UpdateWithPersona comes first: it stores the persona, dresses the display model in the tab's
 * current looks and builds the buttons. From then on a click travels from CustomisationButton to
 * the controller's SelectLook, which changes the persona, dresses the model and refreshes the
 * highlights. Lining the buttons up in the scroll view waits for the next LateUpdate.
 */
#include "social/looks/CustomisationTabController.h"

#include "core/ZbFormat.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "social/looks/Persona.h"
#include "social/looks/PersonaModel.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"

using Look = CustomisationConfig::Look;

void CustomisationButton::Init(const Look& look, engine::Ref<CustomisationTabController> controller) {
  // Only the address is kept, so the look must outlive the button's use of it.
  myLook = &look;
  customisationTabController = std::move(controller);
  UITools::ChangeText(price, "Owned");
}

void CustomisationButton::OnCustomiseClick() {
  if (customisationTabController && myLook != nullptr) customisationTabController->SelectLook(*myLook);
}

void CustomisationButton::UpdateButtonSelectionHighlight(bool selected) {
  UITools::SetActive(enabledHighlight, selected);
}

void CustomisationTabController::OnEnable() {
  // Enabled before a persona is known, the tab has nothing to build; UpdateWithPersona does it
  // later.
  if (myPersona != nullptr) InitialiseButtonsForPage();
}

void CustomisationTabController::UpdateWithPersona(Persona& persona) {
  myPersona = &persona;
  const auto config = CustomisationConfig::instance();
  if (displayModel && config) {
    for (const LookSetType type : lookTypesToManage) {
      if (const Look* look = persona.GetLookForType(type))
        look->ApplyLook(*displayModel, CustomisationConfig::ShaderUseType::MenuConfigPlayer, *config);
    }
  }
  InitialiseButtonsForPage();
}

void CustomisationTabController::FillLooks() {
  if (!looksToManage.empty() || myPersona == nullptr) return;
  const auto config = CustomisationConfig::instance();
  // Leaves the list empty, so the next build tries again.
  if (!config) return;
  for (const LookSetType type : lookTypesToManage) {
    if (const auto* set = config->GetLookSetForType(type)) {
      for (const Look* look : set->GetLooksApplicableForPersona(myPersona->gender)) looksToManage.push_back(look);
    }
  }
}

void CustomisationTabController::InitialiseButtonsForPage() {
  FillLooks();
  const engine::Ref<CustomisationTabController> self(this);
  const engine::Ref<engine::GameObject> parent = grid ? grid : gameObject();
  for (size_t i = 0; i < looksToManage.size(); ++i) {
    // Buttons are kept and reused: a rebuild with four looks and three buttons makes just one
    // more. The click handler is added at creation only and reads myLook when clicked, so Init can
    // rebind a button without stacking handlers.
    if (i >= customisationButtons.size()) {
      auto button = screen_parts::AddButton(parent, ZbFormat::IndexName(static_cast<int>(i)), "", {}, nullptr);
      auto look = button->gameObject()->AddComponent<CustomisationButton>();
      look->lookPreview = button->GetComponent<ui::Sprite>();
      look->price = button->transform()->Find("Caption")->gameObject()->GetComponent<ui::Label>();
      look->enabledHighlight =
          screen_parts::AddSprite(button->gameObject(), "Highlight", "ring", {}, 330, 120, 9)->gameObject();
      const engine::Ref<CustomisationButton> lookRef = look;
      button->onClick.push_back([lookRef] {
        if (lookRef) lookRef->OnCustomiseClick();
      });
      customisationButtons.push_back(look);
    }
    const engine::Ref<CustomisationButton>& button = customisationButtons[i];
    button->gameObject()->SetActive(true);
    button->Init(*looksToManage[i], self);
    // Steps of 340 leave 10 between the 330-wide highlights: the third button stands at x = 680.
    button->transform()->SetLocalPosition({static_cast<float>(i) * 340.0f, 0.0f, 0.0f});
    button->UpdateButtonSelectionHighlight(myPersona != nullptr && myPersona->IsLookActive(*looksToManage[i]));
  }
  // Buttons beyond the current looks are hidden, not destroyed, so that a later build can use them
  // again.
  for (size_t i = looksToManage.size(); i < customisationButtons.size(); ++i)
    UITools::SetActive(customisationButtons[i]->gameObject(), false);
  isAligned = false;
}

void CustomisationTabController::LateUpdate() {
  if (isAligned || looksToManage.empty() || customisationButtons.empty()) return;
  // Only the first button is handed over. isAligned is set even without a view, so this runs once
  // per build.
  if (view) UITools::AlignToLeftOnScroll(customisationButtons[0]->GetComponent<ui::Sprite>(), view, 40.0f, false);
  isAligned = true;
}

void CustomisationTabController::SelectLook(const Look& look) {
  if (myPersona == nullptr) return;
  // The persona changes first, as the highlights below are read back from it.
  myPersona->ChangeLook(look);
  const auto config = CustomisationConfig::instance();
  if (displayModel && config)
    look.ApplyLook(*displayModel, CustomisationConfig::ShaderUseType::MenuConfigPlayer, *config);
  UpdateButtonHighlights();
}

void CustomisationTabController::UpdateButtonHighlights() {
  for (size_t i = 0; i < customisationButtons.size() && i < looksToManage.size(); ++i) {
    const Look* look = customisationButtons[i]->myLook;
    customisationButtons[i]->UpdateButtonSelectionHighlight(myPersona != nullptr && look != nullptr &&
                                                            myPersona->IsLookActive(*look));
  }
}
