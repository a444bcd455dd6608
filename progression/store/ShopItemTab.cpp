/*
 * Runs the carousel of one gear type together with its main button and property bars. BuildTiles
 * links each tile's object to its item's index in the catalogue. Clicks and swipes end in
 * CenterOn, which moves the table and notes the centred tile; the next Update sees the change and
 * calls SetActiveItem, which refreshes button and bars. OnButton then acts on the active item,
 * equipping it or asking to buy it, and OnBuyItemDialog carries out the answer.
 */
#include "progression/store/ShopItemTab.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "progression/store/CarouselDrag.h"
#include "progression/store/StoreItemsConfig.h"
#include "progression/store/UIShopItem.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Table.h"

namespace {

// Distance between neighbouring tiles in the table's units: tiles stand at 0, 300, 600 and so on.
constexpr float kTileSpacing = 300.0f;

const char* ItemTypeName(StoreItemsConfig::ItemType type) {
  switch (type) {
    case StoreItemsConfig::ItemType::New: return "New";
    case StoreItemsConfig::ItemType::Clothes: return "Clothes";
    case StoreItemsConfig::ItemType::Racket: return "Racket";
    case StoreItemsConfig::ItemType::Food: return "Food";
    case StoreItemsConfig::ItemType::Special: return "Special";
    case StoreItemsConfig::ItemType::Shoe: return "Shoe";
  }
  return "";
}

engine::Ref<ui::Sprite> Bar(const engine::Ref<engine::GameObject>& parent, const std::string& name, float y,
                            ShopItemTab::PropertySlider& slider) {
  slider.parent = UITools::Child(parent, name, {960, y, 0});
  slider.label = UITools::Child(slider.parent, "Label", {-300, 0, 0})->AddComponent<ui::Label>();
  slider.label->SetDimensions(200, 40);
  slider.progress = UITools::Child(slider.parent, "Fill", {100, 0, 0})->AddComponent<ui::Sprite>();
  slider.progress->SetDimensions(500, 30);
  return slider.progress;
}

}  // namespace

engine::Ref<ShopItemTab> ShopItemTab::Build(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                            int itemType) {
  auto go = UITools::Child(parent, name);
  go->SetActive(false);
  auto tab = go->AddComponent<ShopItemTab>();
  tab->itemType = itemType;
  tab->table = UITools::Child(go, "Table", {960, 560, 0})->AddComponent<ui::Table>();
  auto main = UITools::Child(go, "Button", {960, 200, 0});
  tab->button = main->AddComponent<ui::Sprite>();
  tab->button->SetDimensions(320, 100);
  tab->button->SetSpriteName("button-plastic");
  main->AddComponent<ui::Collider>();
  engine::Ref<ShopItemTab> self = tab;
  main->AddComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->OnButton();
  });
  tab->buttonLabel = UITools::Child(main, "Label")->AddComponent<ui::Label>();
  tab->buttonLabel->SetDimensions(300, 60);
  // Sized before the bars are built, because Bar fills the vector's elements in place through a
  // reference.
  tab->sliders.resize(2);
  Bar(go, "Bar0", 340, tab->sliders[0]);
  Bar(go, "Bar1", 290, tab->sliders[1]);
  return tab;
}

void ShopItemTab::Start() { BuildTiles(); }

void ShopItemTab::BuildTiles() {
  if (built_) return;
  // Set before the catalogue and table are checked, so both must be in place by the first call.
  built_ = true;
  const auto config = StoreItemsConfig::instance();
  if (!config || !table) return;
  const auto type = static_cast<StoreItemsConfig::ItemType>(itemType);
  engine::Ref<ShopItemTab> self(this);
  engine::Ref<engine::GameObject> first;
  for (size_t i = 0; i < config->storeItems.size(); ++i) {
    const StoreItemsConfig::StoreItem& item = config->storeItems[i];
    if (item.type != type) continue;
    engine::Log::Info("Item " + item.name + " type " + ItemTypeName(item.type));
    auto tile = UIShopItem::Build(table->gameObject(), std::to_string(tiles.size()));
    // The tile is not in the list yet, so the list's size is this tile's own position: the third
    // one lands at 600.
    tile->transform()->SetLocalPosition({kTileSpacing * static_cast<float>(tiles.size()), 0, 0});
    tile->gameObject()->AddComponent<ui::Collider>();
    const engine::Ref<engine::GameObject> object = tile->gameObject();
    tile->gameObject()->AddComponent<ui::Button>()->onClick.push_back([self, object] {
      if (self) self->OnClickOnItem(object);
    });
    tile->gameObject()->AddComponent<CarouselDrag>()->tab = self;
    tile->SetShopItem(item);
    // The first tile of the type stands in as the used one until an equipped item turns up further
    // on. If the third racket is equipped, the choice moves from the first tile to the third; if
    // none is, the first stays.
    if (!first) {
      first = object;
      engine::Log::Info("First game object " + object->name());
      usedSceneObject = object;
      activeItem = i;
    } else if (item.IsUsed()) {
      usedSceneObject = object;
      activeItem = i;
    }
    // The stored index counts catalogue entries, not tiles: when three rackets precede the first
    // shoe, the shoe tab's tile 0 maps to 3.
    mItems[object.get()] = i;
    tiles.push_back(tile);
  }
  if (!usedSceneObject) engine::Log::Info("Used = first ");
  // With no item of this type the active item is still empty and the call changes nothing.
  SetActiveItem(activeItem);
}

void ShopItemTab::SetActiveItem(std::optional<size_t> item) {
  const auto config = StoreItemsConfig::instance();
  // An empty or out-of-range request keeps the current item, button and bars as they are.
  if (!item || !config || *item >= config->storeItems.size()) return;
  activeItem = item;
  const StoreItemsConfig::StoreItem& store = config->storeItems[*item];
  const bool used = store.IsUsed();
  UITools::ChangeText(buttonLabel, used ? "Using" : store.IsOwned() ? "Use" : "Buy");
  UITools::ChangeSprite(button, used ? "button-plastic-green" : "button-plastic");
  store.PrepareVisualization(sliders);
}

void ShopItemTab::CenterOn(const engine::Ref<engine::GameObject>& tile) {
  if (!tile || !table) return;
  centeredObject = tile;
  const engine::Vector3 at = tile->transform()->localPosition();
  // Shifts the table so that the tile lands at x 960, where the table itself was first placed. A
  // tile at 600 puts the table at 360, and 360 + 600 is 960.
  table->transform()->SetLocalPosition({960 - at.x, table->transform()->localPosition().y, 0});
}

void ShopItemTab::OnCarouselPress(bool pressed) {
  if (pressed) {
    swiped_ = 0.0f;
    swallowClick_ = false;
    return;
  }
  // Travel of exactly 20 or less is no swipe: the table is not snapped, and a click that follows
  // is handled normally.
  if (swiped_ <= kSwipeThreshold || !table) return;
  swallowClick_ = true;
  const float at = table->transform()->localPosition().x;
  engine::Ref<engine::GameObject> nearest;
  float best = 0.0f;
  // Finds the tile with the smallest distance to x 960. With the table at 500, tiles at 0, 300 and
  // 600 are 460, 160 and 140 away, so the third wins. On a tie the earlier tile stays.
  for (const engine::Ref<UIShopItem>& tile : tiles) {
    const float off = std::abs(at + tile->transform()->localPosition().x - 960.0f);
    if (!nearest || off < best) {
      nearest = tile->gameObject();
      best = off;
    }
  }
  CenterOn(nearest);
}

void ShopItemTab::OnCarouselDrag(float dx) {
  if (!table) return;
  // Sums the path and not the net shift, so 15 right and 15 back left make 30 and count as a
  // swipe.
  swiped_ += std::abs(dx);
  // The finger moves in screen points; the table in its parent's units.
  const float scale = table->transform()->lossyScale().x;
  // At a scale of 0.5 a movement of 10 points shifts the table by 20 units. A scale of zero or
  // less uses the raw distance, which avoids dividing by zero.
  const float step = scale > 0.0f ? dx / scale : dx;
  const engine::Vector3 at = table->transform()->localPosition();
  table->transform()->SetLocalPosition({at.x + step, at.y, at.z});
}

void ShopItemTab::OnClickOnItem(const engine::Ref<engine::GameObject>& tile) {
  // Drops one click after a swipe. If no click follows, the next press clears the flag, so a later
  // real click is not lost.
  if (swallowClick_) {
    swallowClick_ = false;
    return;
  }
  const auto found = mItems.find(tile.get());
  if (found == mItems.end()) return;
  CenterOn(tile);
  // Centring does not change the active item until the next Update, so the first click on another
  // tile merely selects it and a second one acts.
  if (activeItem && found->second == *activeItem) OnButton();
}

void ShopItemTab::OnButton() {
  const auto config = StoreItemsConfig::instance();
  if (!activeItem || !config || *activeItem >= config->storeItems.size()) return;
  const StoreItemsConfig::StoreItem& item = config->storeItems[*activeItem];
  if (item.IsUsed()) {
    SetActiveItem(activeItem);
    return;
  }
  if (item.IsOwned()) {
    item.Use();
    SetActiveItem(activeItem);
    return;
  }
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  // A missing wallet is handled like too little money, so no purchase question appears.
  if (!wallet || !wallet->CanBuyItemWithPrice(item.cost, item.currency)) {
    // The store of the price's own currency.
    TableTennisDialog::ShowNotEnoughCoins(item.cost, item.currency);
    return;
  }
  const auto dialog = TableTennisDialog::instance();
  if (!dialog) return;
  engine::Ref<ShopItemTab> self(this);
  dialog->ShowYesNo("Confirm Buy",
                    "Buy " + item.name + " for " + std::to_string(item.cost) + " " + item.CurrencyString() + "?", "Buy",
                    "Later", [self](bool success) {
                      if (self) self->OnBuyItemDialog(success);
                    });
}

void ShopItemTab::OnBuyItemDialog(bool success) {
  const auto config = StoreItemsConfig::instance();
  bool refused = false;
  if (success && activeItem && config && *activeItem < config->storeItems.size()) {
    const StoreItemsConfig::StoreItem& item = config->storeItems[*activeItem];
    // An item that could not be bought is not equipped.
    if (item.Buy()) {
      item.Use();
    } else {
      refused = true;
    }
    SetActiveItem(activeItem);
    // Every tile is refreshed because equipping the new item also changes the state of the one
    // used before.
    for (const engine::Ref<UIShopItem>& tile : tiles) {
      const auto found = mItems.find(tile->gameObject().get());
      if (found != mItems.end()) tile->SetShopItem(config->storeItems[found->second]);
    }
  }
  // The question is popped before a refusal is shown, or the pop would close that message instead.
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  if (refused) {
    if (const auto dialog = TableTennisDialog::instance())
      dialog->ShowOk("Purchase failed", "The item could not be bought. Nothing was charged.", "Ok", nullptr);
  }
}

void ShopItemTab::Update() {
  // Centres the used item on the first update, and again whenever no tile is centred.
  if ((!centeredObject && usedSceneObject) || !centered) {
    centered = true;
    if (usedSceneObject) {
      engine::Log::Info("Used game Object " + usedSceneObject->name());
      CenterOn(usedSceneObject);
    }
  }
  if (!centeredObject) return;
  const auto found = mItems.find(centeredObject.get());
  // Compared with the active item first, so the button and bars are not redone on every update.
  if (found != mItems.end() && (!activeItem || found->second != *activeItem)) SetActiveItem(found->second);
}
