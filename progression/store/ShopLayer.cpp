/*
 * Builds and runs a shop screen whose item pages and currency pack lists share one tab strip.
 * Build lays out the item tabs first and the pack tabs after them, and registers both kinds with
 * the same tab controller. ShowTab reaches the pack tabs through tabDesc, while OnEnable picks the
 * first tab when none has been chosen. Both go through Begin, whose setup runs once. The advert
 * banner is hidden while the screen is enabled.
 */
#include "progression/store/ShopLayer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/Ads.h"
#include "progression/store/PurchaseBallsTab.h"
#include "progression/store/ShopControlLayer.h"
#include "progression/store/ShopTabButton.h"
#include "screens/UITabButton.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

engine::Ref<ShopLayer> ShopLayer::Build(const engine::Ref<engine::GameObject>& root, const std::string& name) {
  auto go = UITools::Child(root, name);
  go->SetActive(false);
  go->AddComponent<ui::Panel>()->SetDepth(30);
  auto shop = go->AddComponent<ShopLayer>();
  shop->mTabController = go->AddComponent<UITabController>();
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
  // The order here is the order on the strip, and the first entry is the tab OnEnable falls back
  // to.
  const struct {
    const char* name;
    StoreItemsConfig::ItemType type;
  } kinds[] = {{"New", StoreItemsConfig::ItemType::New},
               {"Food", StoreItemsConfig::ItemType::Food},
               {"Special", StoreItemsConfig::ItemType::Special}};
  // Runs on through both loops, so the five tabs stand at 240, 600, 960, 1320 and 1680. At 340
  // wide and 360 apart they leave gaps of 20.
  float x = 240;
  for (const auto& kind : kinds) {
    auto tabButton = UITools::Child(go, std::string(kind.name) + "Tab", {x, 860, 0});
    x += 360;
    tabButton->AddComponent<ui::Sprite>()->SetDimensions(340, 90);
    tabButton->AddComponent<ui::Collider>();
    auto button = tabButton->AddComponent<UITabButton>();
    auto shopTab = tabButton->AddComponent<ShopTabButton>();
    shopTab->type = kind.type;
    // The tab strip's own tint agrees with the shop tab's colours.
    button->activeColor = shopTab->activeTabColour;
    button->disabledColor = shopTab->disabledTabColour;
    auto label = UITools::Child(tabButton, "Label")->AddComponent<ui::Label>();
    label->SetDimensions(340, 60);
    UITools::ChangeText(label, kind.name);
    auto pageObject = UITools::Child(go, std::string(kind.name) + "Page", {960, 500, 0});
    pageObject->SetActive(false);
    auto page = pageObject->AddComponent<ShopControlLayer>();
    // The type has to be in place before the page is first enabled, because the page picks its
    // item list then and keeps it.
    page->type = kind.type;
    page->grid = UITools::Child(pageObject, "Grid")->AddComponent<ui::Table>();
    page->grid->columns = 5;
    // The same page is handed to the shop tab, the tab button and the controller's list; all of
    // them must name the same object for the strip to open the right page.
    shopTab->shopLayer = page;
    button->tabLayer = pageObject;
    shop->mTabController->tabs.push_back({button, pageObject});
    shop->pages.push_back({kind.type, button, page});
  }
  // The pack lists of coins and cash, the tabs the currency counters open.
  const struct {
    const char* name;
    TabEnum tab;
    InAppPurchase::ItemType packs;
  } packKinds[] = {{"Coins", TabEnum::Coins, InAppPurchase::ItemType::Coins},
                   {"Dollars", TabEnum::Dollars, InAppPurchase::ItemType::ZarboDollars}};
  for (const auto& kind : packKinds) {
    auto tabButton = UITools::Child(go, std::string(kind.name) + "Tab", {x, 860, 0});
    x += 360;
    tabButton->AddComponent<ui::Sprite>()->SetDimensions(340, 90);
    tabButton->AddComponent<ui::Collider>();
    auto button = tabButton->AddComponent<UITabButton>();
    // Pack tabs carry no ShopTabButton to take colours from, so their tints are set here directly.
    button->activeColor = engine::Color(0.74f, 0.74f, 0.74f, 1.0f);
    button->disabledColor = engine::Color(0.56f, 0.56f, 0.56f, 1.0f);
    auto label = UITools::Child(tabButton, "Label")->AddComponent<ui::Label>();
    label->SetDimensions(320, 60);
    UITools::ChangeText(label, kind.name);
    auto pageObject = UITools::Child(go, std::string(kind.name) + "Page", {960, 500, 0});
    pageObject->SetActive(false);
    auto list = pageObject->AddComponent<PurchaseBallsTab>();
    list->itemType = kind.packs;
    // The list scrolls up and down inside a clip whose top sits just above the first row.
    auto clip = pageObject->AddComponent<ui::Panel>();
    clip->SetDepth(30);
    clip->clipping = true;
    clip->clipSize = engine::Vector2(1700, 600);
    // The clip is 600 high around a centre 290 below the page's origin, so it reaches from 10
    // above that origin to 590 below it.
    clip->clipOffset = engine::Vector2(0, -290);
    list->view = pageObject->AddComponent<ui::ScrollView>();
    list->view->movement = ui::ScrollView::Movement::Vertical;
    list->table = UITools::Child(pageObject, "Table")->AddComponent<ui::Table>();
    list->table->columns = 1;
    button->tabLayer = pageObject;
    shop->mTabController->tabs.push_back({button, pageObject});
    // This entry is what lets ShowTab find the tab; the item pages get none and are opened from
    // the strip or by OnEnable.
    shop->tabDesc.push_back({kind.tab, button});
  }
  // Wired after the loops because each handler captures a copy of the page list: a page added
  // later would be unknown to the handlers set here.
  for (const PageTab& page : shop->pages) {
    page.button->onSelected = [pages = shop->pages](const engine::Ref<UITabButton>& selected) {
      for (const PageTab& other : pages) {
        // Goes through all item pages, not just the selected one, so the tab chosen before is
        // switched back to its unselected look.
        if (auto tab = other.button ? other.button->GetComponent<ShopTabButton>() : engine::Ref<ShopTabButton>())
          tab->InitialiseTab(other.button == selected);
      }
    };
  }
  return shop;
}

void ShopLayer::Begin() {
  engine::Log::Info("Showing Shop Layer");
  // The log line above appears on each call, but the setup below it runs once.
  if (started) return;
  started = true;
  // Build has already set the controller; the lookup serves a layer that was put together without
  // it.
  if (!mTabController) mTabController = gameObject()->GetComponent<UITabController>();
}

// Selects the first entry of the requested kind; a kind with no entry leaves the current tab
// alone.
void ShopLayer::ShowTab(TabEnum desc) {
  for (const TabDesc& entry : tabDesc) {
    if (entry.type != desc) continue;
    // A tab may be requested before the screen has been enabled, so the setup is done here if it
    // is still due.
    if (!started) Begin();
    if (mTabController) mTabController->SelectTab(entry.tab);
    return;
  }
}

void ShopLayer::OnEnable() {
  // Comes before the tab check, since it may be what finds the controller.
  Begin();
  // Opened with no tab chosen (pushed without ShowTab): on its first tab, not on an empty strip.
  if (mTabController && !mTabController->activeTab && !mTabController->tabs.empty()) {
    mTabController->OnTabSelected(mTabController->tabs.front().button);
  }
  engine::Log::Info("Hiding banner");
  Ads::instance().hideBanner(true);
}

// Undoes the hiding done in OnEnable, so the banner can return once the shop is left.
void ShopLayer::OnDisable() { Ads::instance().hideBanner(false); }
