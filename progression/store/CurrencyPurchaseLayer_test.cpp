/*
 * Checks what Show does to the navigation stack, the stored currency and the callback. The layer
 * is a bare component on an inactive object, not the tree made by Build, so it has no tab
 * controller and the tab selection is not exercised.
 */
#include "progression/store/CurrencyPurchaseLayer.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/testing/EngineTest.h"
#include "screens/navigation/NavigationManager.h"

namespace {

class CurrencyPurchaseLayerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    store = engine::GameObject::Create("CurrencyStore");
    layer = store->AddComponent<CurrencyPurchaseLayer>();
    store->SetActive(false);
  }

  engine::Ref<engine::GameObject> store;
  engine::Ref<CurrencyPurchaseLayer> layer;
};

TEST_F(CurrencyPurchaseLayerTest, ShowPushesTheStoreModallyAboveTheVisibleScreen) {
  auto navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
  auto menu = engine::GameObject::Create("Menu");
  navigation->Push(menu, true);

  int calls = 0;
  bool result = false;
  EXPECT_TRUE(layer->Show(CurrencyType::diamonds, [&](bool success) {
    ++calls;
    result = success;
  }));

  EXPECT_EQ(navigation->TopLayer(), store);
  EXPECT_TRUE(navigation->history.back().isModal);
  EXPECT_TRUE(store->activeSelf());
  EXPECT_TRUE(menu->activeSelf());  // the screen below stays visible
  EXPECT_EQ(layer->currencyType, CurrencyType::diamonds);
  ASSERT_TRUE(layer->onComplete);
  // Calls the stored function directly and not through CallOnComplete, so this shows that the
  // callback was kept, not that it is cleared after use.
  layer->onComplete(true);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(result);
}

TEST_F(CurrencyPurchaseLayerTest, ShowWithoutCallbackDropsTheEarlierOne) {
  auto navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
  int calls = 0;
  layer->Show(CurrencyType::zbdollars, [&](bool) { ++calls; });
  // Popping through navigation bypasses GoBack, so the first callback is still stored and uncalled
  // when the next Show replaces it.
  navigation->Pop(true, true);

  EXPECT_TRUE(layer->Show(CurrencyType::coins, nullptr));
  EXPECT_EQ(layer->currencyType, CurrencyType::coins);
  EXPECT_FALSE(layer->onComplete);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(navigation->TopLayer(), store);
}

TEST_F(CurrencyPurchaseLayerTest, ShowWithoutNavigationReportsIt) {
  engine::LogCapture log;
  EXPECT_FALSE(layer->Show(CurrencyType::zbdollars, [](bool) {}));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "CurrencyPurchaseLayer.Show: no navigation"));
  EXPECT_FALSE(store->activeSelf());
  // The currency is stored before the navigation check, so it changes although Show fails.
  EXPECT_EQ(layer->currencyType, CurrencyType::zbdollars);
}

}  // namespace
