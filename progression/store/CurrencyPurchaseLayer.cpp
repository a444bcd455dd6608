/*
 * Builds the currency-pack store's object tree under a given root and opens and closes it through
 * the navigation manager. Build wires the back, like and gift buttons, the purchase screen and one
 * tab per currency. Show then stores the currency and callback, picks the tab button and pushes
 * the store above the current screen. A result comes back either from a tab, through
 * CallOnComplete, or from GoBack, which reports false and then pops. Both share one callback slot
 * that is emptied before the call, so the first report wins and later ones do nothing.
 */
#include "progression/store/CurrencyPurchaseLayer.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "progression/store/CurrencyPurchaseTab.h"
#include "progression/store/FBLikeButton.h"
#include "progression/store/FreeCoinsButton.h"
#include "progression/store/PurchaseLayer.h"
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

engine::Ref<CurrencyPurchaseLayer> CurrencyPurchaseLayer::Build(const engine::Ref<engine::GameObject>& root,
                                                                const std::string& name) {
  auto go = UITools::Child(root, name);
  // The store is switched off before its components and children are attached, so it stays hidden
  // until Show pushes it.
  go->SetActive(false);
  go->AddComponent<ui::Panel>()->SetDepth(55);
  auto title = UITools::Child(go, "Title", {960, 980, 0})->AddComponent<ui::Label>();
  title->SetDimensions(600, 60);
  UITools::ChangeText(title, "Store");
  auto store = go->AddComponent<CurrencyPurchaseLayer>();
  engine::Ref<CurrencyPurchaseLayer> self = store;
  {
    auto back = UITools::Child(go, "Back", {200, 100, 0});
    back->AddComponent<ui::Sprite>()->SetDimensions(200, 80);
    back->AddComponent<ui::Collider>();
    // The click goes through GoBack instead of popping directly, so that the waiting callback gets
    // its false before the store closes.
    back->AddComponent<ui::Button>()->onClick.push_back([self] {
      if (self) self->GoBack();
    });
    auto label = UITools::Child(back, "Label")->AddComponent<ui::Label>();
    label->SetDimensions(180, 60);
    UITools::ChangeText(label, "Back");
  }
  {
    auto likeObject = UITools::Child(go, "Like", {200, 220, 0});
    auto like = likeObject->AddComponent<FBLikeButton>();
    like->bckSprite = likeObject->AddComponent<ui::Sprite>();
    like->bckSprite->SetDimensions(240, 80);
    likeObject->AddComponent<ui::Collider>();
    like->ballText = UITools::Child(likeObject, "Label")->AddComponent<ui::Label>();
    like->ballText->SetDimensions(220, 60);
    engine::Ref<FBLikeButton> likeRef = like;
    likeObject->AddComponent<ui::Button>()->onClick.push_back([likeRef] {
      if (likeRef) likeRef->OnClick();
    });
  }
  {
    auto giftObject = UITools::Child(go, "FreeGift", {200, 300, 0});
    auto gift = giftObject->AddComponent<FreeCoinsButton>();
    gift->button = giftObject->AddComponent<ui::Sprite>();
    gift->button->SetDimensions(240, 80);
    // One sprite plays two parts: UpdateButton changes its style, and OnClick hands it to the
    // currency counter for the collect animation.
    gift->currencySprite = gift->button;
    giftObject->AddComponent<ui::Collider>();
    gift->coinText = UITools::Child(giftObject, "Label")->AddComponent<ui::Label>();
    gift->coinText->SetDimensions(220, 70);
    // "Collect In:" over the time left, two lines in the button.
    gift->coinText->fontSize = 32;
    auto arrow = UITools::Child(giftObject, "Arrow", {150, 0, 0});
    arrow->AddComponent<ui::Sprite>()->SetDimensions(50, 50);
    gift->arrow = arrow;
    engine::Ref<FreeCoinsButton> giftRef = gift;
    giftObject->AddComponent<ui::Button>()->onClick.push_back([giftRef] {
      if (giftRef) giftRef->OnClick();
    });
  }
  // Built under root, beside the store and not inside it, so the two objects have to be shown and
  // destroyed separately. It must exist before the tab loop, which gives each tab this reference.
  store->purchaseLayer = PurchaseLayer::Build(root);
  auto tabs = UITools::Child(go, "Tabs");
  store->tabController = tabs->AddComponent<UITabController>();
  const struct {
    const char* name;
    const char* text;
    CurrencyType currency;
    InAppPurchase::ItemType type;
  } kinds[] = {{"CoinsTab", "Coins", CurrencyType::coins, InAppPurchase::ItemType::Coins},
               {"CashTab", "Cash", CurrencyType::zbdollars, InAppPurchase::ItemType::ZarboDollars},
               {"TokensTab", "Tokens", CurrencyType::diamonds, InAppPurchase::ItemType::Tokens}};
  // The buttons land at x 560, 960 and 1360. A step of 400 with a width of 360 leaves 40 between
  // neighbours.
  float x = 560;
  for (const auto& kind : kinds) {
    auto tabButton = UITools::Child(tabs, kind.name, {x, 860, 0});
    x += 400;
    tabButton->AddComponent<ui::Sprite>()->SetDimensions(360, 90);
    tabButton->AddComponent<ui::Collider>();
    auto button = tabButton->AddComponent<UITabButton>();
    auto label = UITools::Child(tabButton, "Label")->AddComponent<ui::Label>();
    label->SetDimensions(340, 60);
    UITools::ChangeText(label, kind.text);
    auto page = UITools::Child(tabs, std::string(kind.name) + "Page", {960, 500, 0});
    // Hidden before the tab component is added, because enabling a tab is what makes it query the
    // store for prices.
    page->SetActive(false);
    auto tab = page->AddComponent<CurrencyPurchaseTab>();
    tab->itemType = kind.type;
    tab->store = store;
    tab->purchaseLayer = store->purchaseLayer;
    // The page scrolls its rows up and down inside a clip whose top sits just above the first row.
    auto clip = page->AddComponent<ui::Panel>();
    clip->SetDepth(55);
    clip->clipping = true;
    clip->clipSize = engine::Vector2(1700, 600);
    clip->clipOffset = engine::Vector2(0, -325);
    tab->view = page->AddComponent<ui::ScrollView>();
    tab->view->movement = ui::ScrollView::Movement::Vertical;
    auto list = UITools::Child(page, "Table");
    tab->table = list->AddComponent<ui::Table>();
    tab->table->columns = 1;
    tab->table->padding = engine::Vector2(0, 20);
    button->tabLayer = page;
    store->tabController->tabs.push_back({button, page});
    // The same button is entered in two lists: the controller pairs it with its page, the store
    // with its currency. Show searches the second list to set the active tab in the controller, so
    // a new tab needs an entry in both.
    store->currencyTabs.push_back({button, kind.currency});
  }
  return store;
}

bool CurrencyPurchaseLayer::Show(CurrencyType type, OnComplete callback) {
  currencyType = type;
  // Replaces an earlier callback without calling it. This happens before navigation is looked up,
  // so the currency and callback stay stored even when Show returns false.
  onComplete = std::move(callback);
  for (const TabToCurrency& tab : currencyTabs) {
    // For CurrencyType::diamonds this picks the TokensTab button. A currency without a tab leaves
    // the active tab as it was.
    if (tab.currencyType == type && tabController) tabController->activeTab = tab.button;
  }
  auto navigation = NavigationManager::instance();
  if (!navigation) {
    engine::Log::Error("CurrencyPurchaseLayer.Show: no navigation");
    return false;
  }
  navigation->PushModal(gameObject());
  // A controller that has already started is told to switch explicitly. Before its start only
  // activeTab is set.
  if (tabController && tabController->started && tabController->activeTab) {
    tabController->OnTabSelected(tabController->activeTab);
  }
  return true;
}

void CurrencyPurchaseLayer::CallOnComplete(bool success) {
  if (!onComplete) return;
  // The callback is moved out and the slot cleared before the call. A callback that opens the
  // store again can therefore store a new one without losing it, and a nested report finds the
  // slot empty. The explicit nullptr is needed because a moved-from std::function has an
  // unspecified value.
  OnComplete callback = std::move(onComplete);
  onComplete = nullptr;
  callback(success);
}

void CurrencyPurchaseLayer::GoBack() {
  // If a purchase has already reported true, the slot is empty and this false reaches nobody; the
  // store is still popped.
  CallOnComplete(false);
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
}
