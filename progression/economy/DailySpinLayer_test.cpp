#include "progression/economy/DailySpinLayer.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Templates.h"
#include "engine/WallClock.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/DSLights.h"
#include "progression/economy/DailyPrizeLayer.h"
#include "progression/economy/DailyPrizesConfig.h"
#include "progression/economy/PullButton.h"
#include "progression/economy/ScrollWheel.h"
#include "progression/economy/UIPrizeItem.h"
#include "progression/economy/WalletManager.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

namespace {

using engine::GameObject;
using engine::Ref;

class DailySpinLayerTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    auto table = std::make_shared<DailyPrizesConfig>();
    table->minTimeHours = 20;
    table->prizes = {{"d1", 10}, {"d2", 20}};
    DailyPrizesConfig::SetInstance(table);
    root = GameObject::Create("Root");
    wheel = DailySpinLayer::Build(root, "Wheel");
    wheel->prizes.clear();
    for (int32_t coins : {100, 200, 300, 400, 500, 600, 700, 800}) wheel->prizes.push_back({coins});
  }
  void TearDown() override {
    DailyPrizesConfig::ResetInstance();
    SavedPlayerTest::TearDown();
  }
  // The draws in order: the start index, then each spin's r.
  void Draws(std::vector<int> values) {
    wheel->drawIndex = [values = std::move(values), next = size_t{0}](int) mutable {
      return next < values.size() ? values[next++] : 0;
    };
  }
  static void Frames(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(dt);
  }
  void SpinToTheEnd() {
    wheel->OnStartSpin();
    for (int i = 0; i < 600 && !wheel->doneButton->activeSelf(); ++i) engine::Runtime::Step(1.0f / 60.0f);
  }
  WalletManager& Wallet() { return *ZbPlayerSettings::instance().walletManager(); }
  int32_t Coins() { return Wallet().CurrencyCount(CurrencyType::coins); }
  std::string CentreLabel() const {
    const auto& items = wheel->scrollWheel->items;
    return items[items.size() / 2]->GetComponent<UIPrizeItem>()->prizeLabel->text();
  }

  Ref<GameObject> root;
  Ref<DailySpinLayer> wheel;
};

TEST_F(DailySpinLayerTest, AnyIndexMapsOntoThePrizeList) {
  const std::vector<std::pair<int, int32_t>> cases = {{-1, 800}, {17, 200}, {0, 100}, {8, 100}, {-8, 100}, {-9, 800}};
  for (const auto& [index, coins] : cases) EXPECT_EQ(wheel->PrizeForIndex(index).coins, coins) << index;
  wheel->prizes.clear();
  EXPECT_EQ(wheel->PrizeForIndex(5).coins, 0);  // an asset error, never a modulo by zero
  wheel->OnStartSpin();
  EXPECT_FALSE(wheel->spinStarted);
}

TEST_F(DailySpinLayerTest, TheStripHoldsAsManyItemsAsTheContainerShowsAroundTheMiddle) {
  // The container is three items tall: one item above and one below the middle.
  Draws({5});
  wheel->gameObject()->SetActive(true);
  Frames(1);
  ASSERT_EQ(wheel->scrollWheel->items.size(), 3u);
  EXPECT_EQ(wheel->scrollWheel->index, 5);
  EXPECT_EQ(CentreLabel(), "600");
  const auto& items = wheel->scrollWheel->items;
  EXPECT_EQ(items[0]->GetComponent<UIPrizeItem>()->prizeLabel->text(), "500");
  EXPECT_LT(items[0]->transform()->position().y, items[1]->transform()->position().y);
  EXPECT_FLOAT_EQ(items[1]->GetComponent<ui::Widget>()->alpha(), 1.0f);
  EXPECT_LT(items[0]->GetComponent<ui::Widget>()->alpha(), 1.0f);

  // A container one item tall holds the template alone.
  auto single = GameObject::Create("Single");
  auto clip = single->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(400, 100);
  auto strip = single->AddComponent<ScrollWheel>();
  strip->table = UITools::Child(single, "Table");
  strip->itemTemplate = engine::Templates::Instantiate("DailySpinPrizeItem", strip->table->transform());
  strip->Init(nullptr, 0);
  EXPECT_EQ(strip->items.size(), 1u);
}

TEST_F(DailySpinLayerTest, EightPrizesFromFiveWithThreeStopOnTheFirstPrize) {
  // Fast phase 8 - 7 + 3 = 4 items, slowing phase 7: the strip stops at 16, on prizes[0].
  Wallet().model().timeToNextDailyCoins = 0;
  Draws({5, 3});
  wheel->gameObject()->SetActive(true);
  Frames(1);
  const int32_t before = Coins();
  SpinToTheEnd();
  EXPECT_EQ(wheel->scrollWheel->index, 16);
  EXPECT_EQ(wheel->lastPrize(), 100);
  EXPECT_EQ(CentreLabel(), "100");
  // The wheel's prize and the streak's first prize, each once.
  EXPECT_EQ(Coins(), before + 100 + 10);
  EXPECT_TRUE(wheel->tomorrowLabel->activeSelf());
  EXPECT_FALSE(Wallet().isDailyCoinsActive());
}

TEST_F(DailySpinLayerTest, FewerPrizesThanSlowingItemsSkipTheFastPhase) {
  wheel->prizes.resize(3);
  Wallet().model().timeToNextDailyCoins = 0;
  Draws({0, 1});  // 3 - 7 + 1 < 0: only the seven slowing items
  wheel->gameObject()->SetActive(true);
  Frames(1);
  SpinToTheEnd();
  EXPECT_EQ(wheel->scrollWheel->index, 7);
  EXPECT_EQ(wheel->lastPrize(), wheel->PrizeForIndex(7).coins);
}

TEST_F(DailySpinLayerTest, ASpinPaysOncePerDuePrizeHoweverOftenTheWheelIsShown) {
  Wallet().model().timeToNextDailyCoins = 0;
  Draws({5, 3, 3, 3});
  wheel->gameObject()->SetActive(true);
  Frames(1);
  // Shown again before the spin: still one spin owed.
  wheel->gameObject()->SetActive(false);
  wheel->gameObject()->SetActive(true);
  EXPECT_FALSE(wheel->closeButton->activeSelf());  // no online matches: the wheel must be spun
  const int32_t before = Coins();
  SpinToTheEnd();
  EXPECT_EQ(Coins(), before + 100 + 10);
  // A second spin, and a spin after showing it again, pay nothing: no prize is due.
  wheel->gameObject()->SetActive(false);
  wheel->gameObject()->SetActive(true);
  SpinToTheEnd();
  EXPECT_TRUE(wheel->doneButton->activeSelf());
  EXPECT_EQ(Coins(), before + 110);
  EXPECT_FALSE(wheel->prizeOwed());
}

TEST_F(DailySpinLayerTest, ASecondPullDuringASpinIsIgnored) {
  Wallet().model().timeToNextDailyCoins = 0;
  Draws({5, 3, 0});
  wheel->gameObject()->SetActive(true);
  Frames(1);
  const int32_t before = Coins();
  wheel->OnStartSpin();
  Frames(10);
  wheel->OnStartSpin();
  for (int i = 0; i < 600 && !wheel->doneButton->activeSelf(); ++i) Frames(1);
  EXPECT_EQ(wheel->scrollWheel->index, 16);
  EXPECT_EQ(Coins(), before + 110);
}

TEST_F(DailySpinLayerTest, WithTwoOnlineMatchesTheStreakPrizeIsPaidWhenTheWheelOpens) {
  PlayerModel& model = Wallet().model();
  model.timeToNextDailyCoins = 0;
  model.multiplayerWins = 2;
  model.multiplayerLoses = 1;
  Draws({5, 3});
  const int32_t before = Coins();
  wheel->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_TRUE(wheel->closeButton->activeSelf());
  EXPECT_EQ(Coins(), before + 10);
  SpinToTheEnd();
  EXPECT_EQ(Coins(), before + 10 + 100);
}

TEST_F(DailySpinLayerTest, TheLeverTurnsTheLightsGreenInItsLowerHalfAndSpinsWhenLetGoThere) {
  Wallet().model().timeToNextDailyCoins = 0;
  Draws({5, 3});
  wheel->gameObject()->SetActive(true);
  Frames(1);
  const auto corners = wheel->pullButton->container->worldCorners();
  const float bottom = corners[0].y;
  const float top = corners[1].y;
  const auto lightGreen = [this] {
    return wheel->lights->lights[0]->color().g == 1.0f && wheel->lights->lights[0]->color().r == 0.0f;
  };
  wheel->pullButton->OnPress(true);
  wheel->pullButton->DragTo(bottom + (top - bottom) * 0.2f);
  EXPECT_TRUE(lightGreen());
  wheel->pullButton->DragTo(top);
  EXPECT_FALSE(lightGreen());
  wheel->pullButton->OnPress(false);  // released in the upper half: nothing starts
  EXPECT_FALSE(wheel->spinStarted);
  wheel->pullButton->OnPress(true);
  wheel->pullButton->DragTo(bottom - 50.0f);  // clamped to the track
  EXPECT_FLOAT_EQ(wheel->pullButton->target->transform()->position().y, bottom);
  wheel->pullButton->OnPress(false);
  EXPECT_TRUE(wheel->spinStarted);
  Frames(120);
  EXPECT_NEAR(wheel->pullButton->target->transform()->localPosition().y, 700.0f, 1.0f);  // sprung back
}

// The plain daily prize screen beside the wheel: a due prize is collected by one click, once.
TEST_F(DailySpinLayerTest, ThePlainPrizeScreenCollectsADuePrizeOnce) {
  Wallet().model().timeToNextDailyCoins = 0;
  const Ref<DailyPrizeLayer> plain = DailyPrizeLayer::Build(root, "Plain");
  plain->gameObject()->SetActive(true);
  EXPECT_EQ(plain->collectText->text(), "Click to collect");
  EXPECT_EQ(plain->coinLabel->text().rfind('$', 0), 0u);
  const int32_t before = Coins();
  plain->OnClick();
  const int32_t after = Coins();
  EXPECT_GT(after, before);
  EXPECT_FALSE(Wallet().isDailyCoinsActive());
  plain->UpdateView();
  EXPECT_EQ(plain->collectText->text().rfind("Active in ", 0), 0u) << plain->collectText->text();
  plain->OnClick();
  EXPECT_EQ(Coins(), after);
}

}  // namespace
