#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "progression/store/StoreItemsConfig.h"
#include "screens/navigation/UILayer.h"

class UITabButton;
class UITabController;
class ShopControlLayer;

// The tabbed item shop: a grid page per item type (new items, food, specials) and the simple pack
// lists of coins and cash (`tabDesc`, which ShowTab opens). The energy screens open it on its Food
// tab; the advert banner is hidden while it shows.
class ShopLayer : public UILayer {
 public:
  static constexpr const char* kTypeName = "ShopLayer";
  enum class TabEnum { Shoes = 0, Coins = 1, Dollars = 2 };
  struct TabDesc {
    TabEnum type = TabEnum::Coins;
    engine::Ref<UITabButton> tab;
  };
  // A grid page's tab with its item type.
  struct PageTab {
    StoreItemsConfig::ItemType itemType = StoreItemsConfig::ItemType::New;
    engine::Ref<UITabButton> button;
    engine::Ref<ShopControlLayer> page;
  };

  std::vector<TabDesc> tabDesc;
  std::vector<PageTab> pages;
  engine::Ref<UITabController> mTabController;
  bool started = false;

  // The shop named `name` with its pages for new items, food, specials, coin packs and cash packs
  // under root (hidden).
  static engine::Ref<ShopLayer> Build(const engine::Ref<engine::GameObject>& root, const std::string& name);

  void ShowTab(TabEnum desc);
  void ShowShopTab() { ShowTab(TabEnum::Coins); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Begin();
};
