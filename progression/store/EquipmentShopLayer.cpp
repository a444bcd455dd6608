/*
 * Builds the equipment shop with a tab for rackets and one for shoes, and opens it on the tab of a
 * requested item type. Build registers each button with its page in the tab controller. Show
 * searches those pairs for the page whose ShopItemTab has the type, makes its button the active
 * tab and pushes the shop. There is no result callback, so the back button simply pops.
 */
#include "progression/store/EquipmentShopLayer.h"

#include "engine/Log.h"
#include "progression/store/ShopItemTab.h"
#include "screens/ScreenParts.h"
#include "screens/UITabButton.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

engine::Ref<EquipmentShopLayer> EquipmentShopLayer::Build(const engine::Ref<engine::GameObject>& root,
                                                          const std::string& name) {
  auto go = UITools::Child(root, name);
  go->SetActive(false);
  go->AddComponent<ui::Panel>()->SetDepth(30);
  auto shop = go->AddComponent<EquipmentShopLayer>();
  auto title = UITools::Child(go, "Title", {960, screen_parts::kTitleY, 0})->AddComponent<ui::Label>();
  title->SetDimensions(600, 60);
  UITools::ChangeText(title, "Equipment");
  {
    auto back = UITools::Child(go, "Back", {200, 100, 0});
    back->AddComponent<ui::Sprite>()->SetDimensions(200, 80);
    back->AddComponent<ui::Collider>();
    back->AddComponent<ui::Button>()->onClick.push_back([] {
      if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
    });
    // Its caption, as the other shops' back buttons have.
    auto label = UITools::Child(back, "Label")->AddComponent<ui::Label>();
    label->SetDimensions(180, 44);
    UITools::ChangeText(label, "Back");
  }
  auto tabs = UITools::Child(go, "Tabs");
  shop->tabController = tabs->AddComponent<UITabController>();
  const struct {
    const char* name;
    const char* text;
    StoreItemsConfig::ItemType type;
  } kinds[] = {{"Rackets", "Rackets", StoreItemsConfig::ItemType::Racket},
               {"Shoes", "Shoes", StoreItemsConfig::ItemType::Shoe}};
  // The two buttons land at 760 and 1160, evenly around the title's x of 960, with a gap of 40
  // between them.
  float x = 760;
  for (const auto& kind : kinds) {
    auto tabButton = UITools::Child(tabs, std::string(kind.name) + "Tab", {x, 860, 0});
    x += 400;
    tabButton->AddComponent<ui::Sprite>()->SetDimensions(360, 90);
    tabButton->AddComponent<ui::Collider>();
    auto button = tabButton->AddComponent<UITabButton>();
    auto label = UITools::Child(tabButton, "Label")->AddComponent<ui::Label>();
    label->SetDimensions(340, 60);
    UITools::ChangeText(label, kind.text);
    // The type is handed over as an int, and Show casts its argument the same way to find this
    // page again.
    auto tab = ShopItemTab::Build(tabs, kind.name, static_cast<int>(kind.type));
    button->tabLayer = tab->gameObject();
    shop->tabController->tabs.push_back({button, tab->gameObject()});
  }
  return shop;
}

bool EquipmentShopLayer::Show(StoreItemsConfig::StoreItem::ItemType type) {
  // Stored as requested, even if no tab matches. ItemType::New, for example, has no tab here, so
  // the active tab then stays what it was.
  itemType = type;
  if (tabController) {
    for (const UITabController::TabItem& tab : tabController->tabs) {
      // An entry without a page object, or whose page has no ShopItemTab, yields an empty
      // reference and is skipped.
      const auto page = tab.layer ? tab.layer->GetComponent<ShopItemTab>() : engine::Ref<ShopItemTab>();
      if (page && page->itemType == static_cast<int>(type)) {
        tabController->activeTab = tab.button;
        break;
      }
    }
  }
  auto navigation = NavigationManager::instance();
  if (!navigation) {
    engine::Log::Error("EquipmentShopLayer.Show: no navigation");
    return false;
  }
  // Push, unlike the currency store's PushModal, hides the screen below while the shop is open.
  navigation->Push(gameObject(), true);
  // Setting activeTab alone is enough before the controller's start; on later openings it has to
  // be told to switch.
  if (tabController && tabController->started && tabController->activeTab) {
    tabController->OnTabSelected(tabController->activeTab);
  }
  return true;
}
