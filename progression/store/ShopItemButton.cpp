/*
 * Drives one shop tile from display to purchase. Init stores the item and UpdateButtonStatus picks
 * between the price and the "Owned" label. A click runs the ownership and money checks, then
 * either buys directly or first asks whether to buy another or use one. Buying goes through
 * BuyItem, which has ObtainItem write the inventory before SpendItemCost touches the wallet.
 */
#include "progression/store/ShopItemButton.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "progression/store/PlayerInventory.h"
#include "progression/store/PriceTag.h"
#include "save/records/PlayerModel.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

// Without a catalogue no item counts as stockpilable, so an owned one is treated as a one-off.
bool Stockpilable(const StoreItemsConfig::StoreItem& item) {
  const auto config = StoreItemsConfig::instance();
  return config && config->IsStockpilable(item.type);
}

void ShowOk(const std::string& header, const std::string& text) {
  if (auto dialog = TableTennisDialog::instance()) dialog->ShowOk(header, text, "Ok", nullptr);
}

}  // namespace

engine::Ref<ShopItemButton> ShopItemButton::Build(const engine::Ref<engine::GameObject>& parent,
                                                  const std::string& name) {
  auto go = UITools::Child(parent, name);
  go->AddComponent<ui::Sprite>()->SetDimensions(240, 280);
  go->AddComponent<ui::Collider>();
  auto tile = go->AddComponent<ShopItemButton>();
  engine::Ref<ShopItemButton> self = tile;
  // The handler tests its reference before use, because a click could arrive when the tile no
  // longer exists.
  go->AddComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->ClickToBuyItem();
  });
  tile->displaySprite = UITools::Child(go, "Preview", {0, 30, 0})->AddComponent<ui::Sprite>();
  tile->displaySprite->SetDimensions(180, 180);
  tile->ownedLabel = UITools::Child(go, "Owned", {0, -110, 0});
  auto owned = tile->ownedLabel->AddComponent<ui::Label>();
  owned->SetDimensions(200, 40);
  UITools::ChangeText(owned, "Owned");
  // The price takes the same spot as the "Owned" label, which works because UpdateButtonStatus
  // shows one and hides the other.
  auto price = UITools::Child(go, "Price", {0, -110, 0});
  tile->priceTag = price->AddComponent<PriceTag>();
  tile->priceTag->priceLabel = UITools::Child(price, "Amount", {20, 0, 0})->AddComponent<ui::Label>();
  tile->priceTag->priceLabel->SetDimensions(140, 40);
  tile->priceTag->coinsSprite = UITools::Child(price, "Coin", {-60, 0, 0});
  // The currency's mark, as high as the price beside it.
  auto coin = tile->priceTag->coinsSprite->AddComponent<ui::Sprite>();
  coin->SetSpriteName("icon-coin");
  coin->SetDimensions(40, 40);
  tile->priceTag->zbdollarsSprite = UITools::Child(price, "Cash", {-60, 0, 0});
  auto cash = tile->priceTag->zbdollarsSprite->AddComponent<ui::Sprite>();
  cash->SetSpriteName("icon-cash");
  cash->SetDimensions(40, 40);
  return tile;
}

void ShopItemButton::Init(const StoreItemsConfig::StoreItem& item) {
  // The tile keeps its own copy of the item, so later clicks do not depend on the caller's object.
  myItem = item;
  UITools::ChangeSprite(displaySprite, item.previewSpriteName);
  UpdateButtonStatus();
}

void ShopItemButton::UpdateButtonStatus() {
  if (!myItem) return;
  // A stockpilable item keeps its price however many are owned; a one-off item loses it once the
  // inventory lists it.
  const bool showPrice = Stockpilable(*myItem) || !PlayerInventory::instance().isOwned(myItem->name);
  UITools::SetActive(engine::Ref<engine::Component>(priceTag), showPrice);
  if (showPrice && priceTag) priceTag->Init(myItem->cost, myItem->currency);
  UITools::SetActive(ownedLabel, !showPrice);
}

bool ShopItemButton::HasMoneyToBuyItem() const {
  if (!myItem) return false;
  const PlayerModel& model = ZbPlayerSettings::instance().Model();
  switch (myItem->currency) {
    case CurrencyType::coins: return model.coins >= myItem->cost;
    case CurrencyType::zbdollars: return model.zarboDollars >= myItem->cost;
    // An item in another currency passes only when its cost is zero or less, which fits
    // SpendItemCost taking nothing for it.
    default: return myItem->cost <= 0;
  }
}

void ShopItemButton::ClickToBuyItem() {
  if (!myItem) return;
  const bool stockpilable = Stockpilable(*myItem);
  PlayerInventory& inventory = PlayerInventory::instance();
  // Ownership is tested before money, so the owner of a one-off item is told so instead of being
  // sent to the currency store.
  if (!stockpilable && inventory.isOwned(myItem->name)) {
    ShowOk("Already Owned", "You already own this item.");
    return;
  }
  if (!HasMoneyToBuyItem()) {
    // The store of the price's own currency.
    TableTennisDialog::ShowNotEnoughCoins(myItem->cost, myItem->currency);
    return;
  }
  // Owned one-off items have already returned above, so an owned item here is stockpilable and can
  // be bought again or used up.
  if (inventory.isOwned(myItem->name)) {
    const int count = inventory.GetNumberOfItemsOwned(myItem->name);
    // The plural "s" starts at two: a count of 1 gives the bare name, a count of 2 gives the name
    // with "s".
    const std::string text = "You already own " + std::to_string(count) + " " + myItem->name + (count >= 2 ? "s" : "") +
                             ". (Dismiss using top corner cancel button)";
    const auto dialog = TableTennisDialog::instance();
    if (!dialog) return;
    engine::Ref<ShopItemButton> self(this);
    dialog->ShowYesNo("Already Owned", text, "Buy more", "Use item", [self](bool buyMore) {
      // The question is closed first; popping after BuyItem or ShowOk would take away the result
      // message instead.
      if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
      // The answer comes later than the click, so both the tile and its item are checked again.
      if (!self || !self->myItem) return;
      if (buyMore) {
        self->BuyItem();
        return;
      }
      // Using one applies its effect and then takes a single unit from the inventory; no money
      // moves on this path.
      if (const auto config = StoreItemsConfig::instance()) config->ApplyItem(self->myItem->name);
      PlayerInventory::instance().RemoveSingleItem(self->myItem->name);
      ShowOk("Congrats", "Congrats! You used a " + self->myItem->name);
    });
    return;
  }
  BuyItem();
}

// Does not check the balance itself: ClickToBuyItem must have passed HasMoneyToBuyItem first.
bool ShopItemButton::BuyItem() {
  if (!myItem) return false;
  // Recorded before the money goes: an inventory that cannot be written charges nothing.
  if (!ObtainItem()) {
    engine::Log::Error("Cannot record " + myItem->name + "; nothing is bought");
    ShowOk("Purchase failed", "The " + myItem->name + " could not be saved. Nothing was charged.");
    return false;
  }
  SpendItemCost();
  ShowOk("Congrats", "Congrats! You bought a " + myItem->name);
  return true;
}

void ShopItemButton::SpendItemCost() {
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (!wallet || !myItem) return;
  if (myItem->currency == CurrencyType::zbdollars) {
    wallet->BuyItemDollars(myItem->cost);
  } else if (myItem->currency == CurrencyType::coins) {
    wallet->BuyItemCoins(myItem->cost);
  }
}

bool ShopItemButton::ObtainItem() {
  if (!myItem) return false;
  const bool recorded = PlayerInventory::instance().buyItem(myItem->name, Stockpilable(*myItem));
  // Refreshed whether or not the write succeeded, so the tile follows what the inventory reports.
  UpdateButtonStatus();
  return recorded;
}
