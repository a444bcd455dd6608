#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/DailyPrizesConfig.h"
#include "progression/economy/DailySpinLayer.h"
#include "progression/economy/PullButton.h"
#include "progression/economy/WalletManager.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/MainNavigationManager.h"

namespace {

using engine::Ref;

// The second menu scene opens the daily spin wheel when the prize is due, and again on return
// from the background.
class DailySpinSceneTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
    auto table = std::make_shared<DailyPrizesConfig>();
    table->minTimeHours = 20;
    table->prizes = {{"d1", 25}, {"d2", 50}};
    DailyPrizesConfig::SetInstance(table);
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    model.name = "Ann";
    model.timeToNextDailyCoins = 0;  // due
    ZbPlayerSettings::instance().Save();
  }
  void TearDown() override {
    DailyPrizesConfig::ResetInstance();
    MenuParameters::InitParameters(nullptr);
    SavedPlayerTest::TearDown();
  }
  Ref<MainNavigationManager> Open() {
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMultiplayerMenuScene);
    navigation = engine::Object::FindObjectOfType<MainNavigationManager>();
    return navigation;
  }
  Ref<DailySpinLayer> Wheel() const {
    return navigation && navigation->dailyPrize ? navigation->dailyPrize->GetComponent<DailySpinLayer>() : nullptr;
  }
  int32_t Coins() const { return ZbPlayerSettings::instance().walletManager()->CurrencyCount(CurrencyType::coins); }
  static void Resume() {
    engine::Runtime::SendApplicationPause(true);
    engine::Runtime::Step(1.0f / 60.0f);
    engine::Runtime::SendApplicationPause(false);
    engine::Runtime::Step(1.0f / 60.0f);
  }
  int WheelsOnStack() const {
    int count = 0;
    for (const auto& entry : navigation->history) count += entry.sceneObject == navigation->dailyPrize ? 1 : 0;
    return count;
  }
  // Pulls the lever down and lets go, then waits for the Done button.
  void PullAndWait() {
    const Ref<DailySpinLayer> wheel = Wheel();
    const auto corners = wheel->pullButton->container->worldCorners();
    wheel->pullButton->OnPress(true);
    wheel->pullButton->DragTo(corners[0].y);
    wheel->pullButton->OnPress(false);
    for (int i = 0; i < 600 && !wheel->doneButton->activeSelf(); ++i) engine::Runtime::Step(1.0f / 60.0f);
  }

  Ref<MainNavigationManager> navigation;
};

TEST_F(DailySpinSceneTest, TheDueWheelOpensAtTheMenusStartAndPaysOnceAcrossAPauseAndResume) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Wheel());
  EXPECT_EQ(navigation->TopLayer(), navigation->dailyPrize);
  EXPECT_EQ(Wheel()->prizes.size(), 8u);  // the authored amounts
  engine::Runtime::Step(1.0f / 60.0f);
  const int32_t before = Coins();

  // Back from the background before the spin: the wheel is already there, and still owes one spin.
  Resume();
  EXPECT_EQ(WheelsOnStack(), 1);
  PullAndWait();
  const int32_t won = Wheel()->lastPrize();
  EXPECT_GT(won, 0);
  EXPECT_EQ(Coins(), before + won + 25);

  // Back from the background after the spin: nothing is due, nothing opens or pays.
  Resume();
  EXPECT_EQ(WheelsOnStack(), 1);
  EXPECT_EQ(Coins(), before + won + 25);
  ASSERT_TRUE(Wheel()->doneButton->activeSelf());
  Wheel()->OnDone();
  EXPECT_NE(navigation->TopLayer(), navigation->dailyPrize);
  Resume();
  EXPECT_EQ(WheelsOnStack(), 0);
  EXPECT_EQ(Coins(), before + won + 25);

  // A prize due again on return (long lapsed, so the streak starts over at 25): the wheel opens
  // again and pays again, once.
  ZbPlayerSettings::instance().Model().timeToNextDailyCoins = 0;
  Resume();
  ASSERT_EQ(navigation->TopLayer(), navigation->dailyPrize);
  PullAndWait();
  EXPECT_EQ(Coins(), before + won + 25 + Wheel()->lastPrize() + 25);
}

TEST_F(DailySpinSceneTest, NoWheelOpensWhenNoPrizeIsDue) {
  ZbPlayerSettings::instance().walletManager()->CollectDailyCoins();
  ASSERT_TRUE(Open());
  EXPECT_EQ(WheelsOnStack(), 0);
  Resume();
  EXPECT_EQ(WheelsOnStack(), 0);
}

}  // namespace
