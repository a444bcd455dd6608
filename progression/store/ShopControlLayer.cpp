/*
 * Fills one shop page with tiles each time it is enabled, then lines the scroll view up on a later
 * update. The item list is queried on first use and kept as bare pointers, so the items must
 * outlive its use.
 */
#include "progression/store/ShopControlLayer.h"

#include "core/ZbFormat.h"
#include "engine/GameObject.h"
#include "progression/store/ShopItemButton.h"
#include "screens/UITools.h"
#include "ui/ScrollView.h"
#include "ui/Table.h"
#include "ui/Widget.h"

const std::vector<const StoreItemsConfig::StoreItem*>& ShopControlLayer::activeItemList() {
  // The type has to be set before the first call, since the chosen list is not queried again.
  if (!activeItemList_) {
    const auto config = StoreItemsConfig::instance();
    activeItemList_ = config ? config->GetItemsSubset(*config->GetAcceptItemResolver(type), false)
                             : std::vector<const StoreItemsConfig::StoreItem*>();
  }
  return *activeItemList_;
}

void ShopControlLayer::GeneratePage() {
  const auto& items = activeItemList();
  const engine::Ref<engine::GameObject> parent = grid ? grid->gameObject() : gameObject();
  for (size_t i = 0; i < items.size(); ++i) {
    if (i >= shopItems.size())
      shopItems.push_back(ShopItemButton::Build(parent, ZbFormat::IndexName(static_cast<int>(i))));
    InitialiseButton(shopItems[i], items[i]);
  }
  // Surplus tiles are hidden rather than removed: with 3 items and 5 tiles, tiles 3 and 4 get
  // null.
  for (size_t i = items.size(); i < shopItems.size(); ++i) InitialiseButton(shopItems[i], nullptr);
  if (grid) grid->Reposition();
  isAligned = false;
}

void ShopControlLayer::InitialiseButton(const engine::Ref<ShopItemButton>& button,
                                        const StoreItemsConfig::StoreItem* item) {
  if (!button) return;
  button->gameObject()->SetActive(item != nullptr);
  if (item) button->Init(*item);
}

void ShopControlLayer::OnEnable() { GeneratePage(); }

void ShopControlLayer::Update() {
  // An empty page leaves the flag unset, so alignment still happens once tiles exist.
  if (isAligned || shopItems.empty()) return;
  if (view) UITools::AlignToLeftOnScroll(shopItems.front()->gameObject()->GetComponent<ui::Widget>(), view, 40, false);
  isAligned = true;
}
