/*
 * Lists the food a player owns and lets a tap use one unit. ShowOwnedEnergyRefills rebuilds the
 * list from the inventory, binds one pooled button to each unit and leaves the scroll alignment to
 * the next Update. A tap applies the item, takes a unit out of the inventory and calls the same
 * method again, which closes the dialog once the list is empty.
 */
#include "progression/economy/EnergyRefillDialog.h"

#include <charconv>
#include <string>

#include "core/ZbFormat.h"
#include "engine/Transform.h"
#include "progression/store/PlayerInventory.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"

namespace {

std::string Shortest(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

void EnergyItemButton::Init(const StoreItemsConfig::StoreItem* item) {
  myItem = item;
  if (item == nullptr) return;
  UITools::ChangeText(name, item->name);
  UITools::ChangeText(energyVal, Shortest(item->energyGain));
}

void EnergyItemButton::OnUseRefill() {
  if (myItem == nullptr) return;
  // The list may redraw this button for another item.
  const std::string itemName = myItem->name;
  if (const auto config = StoreItemsConfig::instance()) config->ApplyItem(itemName);
  // The unit has to be gone before the redraw, which counts the inventory afresh.
  PlayerInventory::instance().RemoveSingleItem(itemName);
  if (const engine::Ref<EnergyRefillDialog> dialog = EnergyRefillDialog::instance()) {
    dialog->ShowOwnedEnergyRefills(true);
  }
}

std::vector<const StoreItemsConfig::StoreItem*> EnergyRefillDialog::OwnedFood() {
  std::vector<const StoreItemsConfig::StoreItem*> owned;
  const auto config = StoreItemsConfig::instance();
  if (!config) return owned;
  PlayerInventory& inventory = PlayerInventory::instance();
  for (const StoreItemsConfig::StoreItem* item : config->GetItemsForType(StoreItemsConfig::ItemType::Food, true)) {
    const int units = inventory.GetNumberOfItemsOwned(item->name);
    // Three units of one item put the same pointer in the list three times.
    for (int i = 0; i < units; ++i) owned.push_back(item);
  }
  return owned;
}

void EnergyRefillDialog::ShowOwnedEnergyRefills(bool isAlreadyShown) {
  const engine::Ref<NavigationManager> navigation = NavigationManager::instance();
  const auto owned = OwnedFood();
  if (owned.empty()) {
    if (isAlreadyShown && navigation) navigation->Pop(true, true);
    return;
  }
  for (size_t i = 0; i < owned.size(); ++i) {
    // The pool grows by one at a time, so a missing button always has the index shopItems.size()
    // and the push below lands at i. A copy without the component is pushed as well, to keep the
    // indices in step.
    if (i >= shopItems.size()) {
      if (!buttonTemplate) return;
      const engine::Ref<engine::GameObject> made = engine::Instantiate(
          buttonTemplate->gameObject(), table ? table->transform() : engine::Ref<engine::Transform>());
      made->SetName(ZbFormat::IndexName(static_cast<int>(i)));
      const engine::Ref<EnergyItemButton> added = made->GetComponent<EnergyItemButton>();
      // The copy's button uses the copy.
      if (const engine::Ref<ui::Button> click = made->GetComponent<ui::Button>()) {
        click->onClick.clear();
        click->onClick.push_back([added] {
          if (added) added->OnUseRefill();
        });
      }
      shopItems.push_back(added);
    }
    const engine::Ref<EnergyItemButton>& button = shopItems[i];
    if (!button) continue;
    button->gameObject()->SetActive(true);
    button->Init(owned[i]);
  }
  // Surplus buttons are hidden and kept for reuse: with five made and three units left, indices 3
  // and 4 go inactive.
  for (size_t i = owned.size(); i < shopItems.size(); ++i) UITools::SetActive(shopItems[i], false);
  if (!isAlreadyShown && navigation) navigation->PushModal(dialog);
  if (table) table->Reposition();
  isAligned = false;
}

void EnergyRefillDialog::Update() {
  if (isAligned || shopItems.empty() || !shopItems.front()) return;
  UITools::AlignToTopOnScroll(shopItems.front()->GetComponent<ui::Widget>(), view, kTopOffset);
  isAligned = true;
}

void EnergyRefillDialog::OnCancel() {
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(true, true);
}
