/*
 * Walks from the main menu through the settings to the coupon screen and back, using touches on
 * the real menu scene. The fixture supplies a saved player and registered scenes; the test then
 * follows the navigation's top layer after each click. No coupon is sent: the test looks at the
 * idle screen and the address it would use.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/CouponLayer.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/MenuScene.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "ui/Widget.h"

namespace {

using engine::GameObject;
using engine::Ref;

class CouponScreenTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
  }
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    SavedPlayerTest::TearDown();
  }
  static Ref<GameObject> Find(const std::string& path) {
    auto found = GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + path);
    EXPECT_TRUE(found) << path;
    return found;
  }
  // Sends a real touch at the widget's centre, so the button must be laid out and reachable there.
  // Press and release are in separate frames, letting the UI see the finger go down before it
  // lifts.
  static void Click(const Ref<GameObject>& button) {
    ASSERT_TRUE(button);
    const engine::Rect r = button->GetComponent<ui::Widget>()->screenRect();
    // A rect at x 100 with width 40 gives 120.
    const engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Began);
    engine::Runtime::Step();
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Ended);
    engine::Runtime::Step();
  }
};

TEST_F(CouponScreenTest, TheSettingsOpenTheCouponScreenWhichGoesBackWhenIdle) {
  PlayerModel& model = ZbPlayerSettings::instance().Model();
  // Must be saved before the scene loads, or the first-run steps could take the clicks.
  model.shownMainMenuTutorial = true;
  model.version = 1;
  ZbPlayerSettings::instance().Save();
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  const Ref<TableTennisMainNavigation> navigation = TableTennisMainNavigation::instance();
  ASSERT_TRUE(navigation);
  Click(Find("MainMenu/Settings"));
  ASSERT_EQ(navigation->TopLayer()->name(), MenuScene::kSettings);
  Click(Find(std::string(MenuScene::kSettings) + "/Coupon"));
  ASSERT_EQ(navigation->TopLayer()->name(), MenuScene::kCoupon);
  const Ref<CouponLayer> coupon = navigation->TopLayer()->GetComponent<CouponLayer>();
  ASSERT_TRUE(coupon);
  EXPECT_EQ(coupon->statusLabel->text(), "");
  // The back end's address from its setting (the loopback stand-in's).
  EXPECT_NE(coupon->CouponAddress().find("coupon?code="), std::string::npos);
  // An empty refusal means the address is accepted.
  EXPECT_EQ(CouponLayer::AddressRefusal(coupon->CouponAddress()), "");
  Click(Find(std::string(MenuScene::kCoupon) + "/Back"));
  EXPECT_EQ(navigation->TopLayer()->name(), MenuScene::kSettings);
}

}  // namespace
