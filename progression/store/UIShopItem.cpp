/*
 * Builds a shop tile and fills it from a store item. Build creates the child objects and keeps
 * references to them in the tile; SetShopItem then only changes texts, sprites and visibility, so
 * one tile can be filled again with another item.
 */
#include "progression/store/UIShopItem.h"

#include "engine/GameObject.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

engine::Ref<UIShopItem> UIShopItem::Build(const engine::Ref<engine::GameObject>& parent,
                                          const std::string& objectName) {
  auto go = UITools::Child(parent, objectName);
  go->AddComponent<ui::Sprite>()->SetDimensions(260, 320);
  auto tile = go->AddComponent<UIShopItem>();
  tile->sprite = UITools::Child(go, "Preview", {0, 40, 0})->AddComponent<ui::Sprite>();
  tile->sprite->SetDimensions(200, 200);
  tile->name = UITools::Child(go, "Name", {0, -90, 0})->AddComponent<ui::Label>();
  tile->name->SetDimensions(240, 40);
  // The amount and both currency marks hang under this object, so switching it off hides the whole
  // price at once.
  tile->priceObject = UITools::Child(go, "Price", {0, -140, 0});
  tile->price = UITools::Child(tile->priceObject, "Amount", {20, 0, 0})->AddComponent<ui::Label>();
  tile->price->SetDimensions(160, 40);
  // The currency's mark, as high as the price beside it.
  tile->coin = UITools::Child(tile->priceObject, "Coin", {-70, 0, 0});
  auto coin = tile->coin->AddComponent<ui::Sprite>();
  coin->SetSpriteName("icon-coin");
  coin->SetDimensions(40, 40);
  tile->cash = UITools::Child(tile->priceObject, "Cash", {-70, 0, 0});
  auto cash = tile->cash->AddComponent<ui::Sprite>();
  cash->SetSpriteName("icon-cash");
  cash->SetDimensions(40, 40);
  return tile;
}

void UIShopItem::SetShopItem(const StoreItemsConfig::StoreItem& item) {
  // A free item skips the inventory lookup.
  if (item.cost == 0 || item.IsOwned()) {
    UITools::SetActive(priceObject, false);
  } else {
    // Switched on explicitly, since an earlier item may have left the price hidden.
    UITools::SetActive(priceObject, true);
    UITools::ChangeText(price, item.cost);
    UITools::SetActive(coin, item.currency == CurrencyType::coins);
    UITools::SetActive(cash, item.currency == CurrencyType::zbdollars);
  }
  UITools::ChangeText(name, item.name);
  // The item's id doubles as the name of its preview sprite.
  UITools::ChangeSprite(sprite, item.previewSpriteName);
}
