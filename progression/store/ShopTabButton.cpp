/*
 * Both tab states end in one colour change on the button beside this component, looked up at first
 * use and then kept; the tab's items come from the selection rule the catalogue gives for its
 * type.
 */
#include "progression/store/ShopTabButton.h"

#include "engine/GameObject.h"
#include "ui/Button.h"

void ShopTabButton::InitialiseTab(bool isActiveTab) {
  if (isActiveTab) {
    ActivateTab();
  } else {
    DeactivateTab();
  }
}

void ShopTabButton::ActivateTab() { SetNormalColour(activeTabColour); }

void ShopTabButton::DeactivateTab() { SetNormalColour(disabledTabColour); }

void ShopTabButton::SetNormalColour(engine::Color colour) {
  if (!button_) button_ = GetComponent<ui::Button>();
  // Without a button the colour change is skipped, and the next call looks again.
  if (!button_) return;
  button_->SetDefaultColor(colour);
  button_->SetState(ui::Button::State::Normal, true);
}

std::vector<const StoreItemsConfig::StoreItem*> ShopTabButton::GetTabItems() const {
  const auto config = StoreItemsConfig::instance();
  if (!config) return {};
  return config->GetItemsSubset(*config->GetAcceptItemResolver(type), false);
}
