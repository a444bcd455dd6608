#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "match/setup/MenuParameters.h"
#include "progression/economy/EnergyControl.h"
#include "progression/economy/EnergyDialog.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/EnergyRefillDialog.h"
#include "progression/economy/HeaderControl.h"
#include "progression/economy/PanelLayerControl.h"
#include "progression/economy/TableTennisCoinController.h"
#include "progression/store/PlayerInventory.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "social/looks/CustomisationConfig.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

namespace {

using engine::GameObject;
using engine::Ref;

constexpr int64_t kSecond = engine::WallClock::kTicksPerSecond;
constexpr int64_t kNow = engine::WallClock::kUnixEpochTicks + 1'773'144'000 * kSecond;

// The game's menu scene with its header, on a clock that stands still.
class MenuHeaderTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    engine::WallClock::SetUtcTicks(kNow, 0);
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
  }
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    engine::Application::CancelQuit();
    SavedPlayerTest::TearDown();
    engine::WallClock::UseSystemClock();
  }

  PlayerModel& model() { return ZbPlayerSettings::instance().Model(); }
  void Open() {
    model().shownMainMenuTutorial = true;
    model().version = 1;
    ZbPlayerSettings::instance().Save();
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    navigation = TableTennisMainNavigation::instance();
    ASSERT_TRUE(navigation);
    navigation->SetHeader(TableTennisMainNavigation::HeaderType::CoinsCashEnergy);
    engine::Runtime::Step();
  }
  static Ref<GameObject> Find(const std::string& path) {
    auto found = GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + path);
    EXPECT_TRUE(found) << path;
    return found;
  }
  static std::string Text(const std::string& path) {
    const auto object = Find(path);
    return object ? object->GetComponent<ui::Label>()->text() : std::string();
  }
  static void Click(const std::string& path) {
    const auto button = Find(path);
    ASSERT_TRUE(button);
    const engine::Rect r = button->GetComponent<ui::Widget>()->screenRect();
    const engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Began);
    engine::Runtime::Step();
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Ended);
    engine::Runtime::Step();
  }
  std::string Top() const { return navigation->TopLayer() ? navigation->TopLayer()->name() : ""; }
  // The player as the file holds it.
  static PlayerModel Saved() {
    ZbFileIO::instance().Flush();
    std::optional<PlayerModel> saved;
    EXPECT_TRUE(ProtoIO::LoadFromFile(ZbPlayerSettings::PlayerFilename, ZbFileIO::instance(), saved));
    return saved.value_or(PlayerModel{});
  }

  Ref<TableTennisMainNavigation> navigation;
};

TEST_F(MenuHeaderTest, TheHeaderShowsTheSavedBalancesEnergyAndTheGiftCountdown) {
  model().coins = 1500;
  model().zarboDollars = 42;
  model().diamonds = 7;
  model().energy = 22.45f;
  model().lastTimeTookEnergy = engine::WallClock::LocalNowTicks();
  // The gift comes back 3 h 5 min from now.
  model().timeWhenLastCollectedFreeCoins = kNow - 55 * 60 * kSecond;
  Open();

  EXPECT_EQ(navigation->GetActiveHeaderType(), TableTennisMainNavigation::HeaderType::CoinsCashEnergy);
  EXPECT_EQ(Text("Header/Coins/Count"), "1500/100M");
  EXPECT_FLOAT_EQ(Find("Header/Coins/Fill")->GetComponent<ui::Sprite>()->fillAmount(), 0.000015f);
  EXPECT_EQ(Text("Header/Cash/Count"), "42/100M");
  EXPECT_EQ(Text("Header/Energy/Count"), "22/50");
  EXPECT_NEAR(Find("Header/Energy/Bar")->GetComponent<ui::Sprite>()->fillAmount(), 0.449f, 1e-4f);
  EXPECT_EQ(Text("Header/FreeGift/Caption"), "03:05:00");
  EXPECT_EQ(navigation->GetCoinControlForCurrency(CurrencyType::coins)->currency, CurrencyType::coins);

  engine::WallClock::SetUtcTicks(kNow + (3 * 3600 + 5 * 60 - 59) * kSecond, 0);
  engine::Runtime::Step();
  EXPECT_EQ(Text("Header/FreeGift/Caption"), "00:59");
  model().coins = 1600;
  engine::Runtime::Step();
  EXPECT_EQ(Text("Header/Coins/Count"), "1600/100M") << "the counter follows the wallet";

  navigation->SetHeader(TableTennisMainNavigation::HeaderType::Diamonds);
  EXPECT_EQ(navigation->GetActiveHeaderType(), TableTennisMainNavigation::HeaderType::Diamonds);
  EXPECT_EQ(navigation->GetCoinControlForCurrency(CurrencyType::diamonds)->coins->text(), "7/100k");
}

TEST_F(MenuHeaderTest, TheEnergyBarOpensTheDialogWhereCoinsBuyADrinkThatFillsTheBarOnce) {
  model().coins = 25;
  model().energy = 46.0f;
  model().lastTimeTookEnergy = engine::WallClock::LocalNowTicks();
  Open();

  Click("Header/Energy/Bar");
  EXPECT_EQ(Top(), "Window");
  EXPECT_EQ(Text("Dialogs/EnergyDialog/Window/Title"), "Top Up Energy?");
  EXPECT_EQ(Text("Dialogs/EnergyDialog/Window/Ok/Caption"), "Buy");
  EXPECT_EQ(Text("Dialogs/EnergyDialog/Window/Price"), "20 (Coin)");
  Click("Dialogs/EnergyDialog/Window/Ok");
  EXPECT_EQ(TableTennisDialog::instance()->textLabel->text(), "Top Up Energy for 20(Coin)?");
  Click("Dialogs/TableTennisDialog/Window/YesNo/Yes");

  // At 92 % the purchase is kept as a drink.
  EXPECT_EQ(model().coins, 5);
  EXPECT_FLOAT_EQ(model().energyDrinkCount, 1.0f);
  EXPECT_FLOAT_EQ(EnergyManager::instance()->GetCurrentEnergyValue(), 46.0f);
  EXPECT_EQ(Text("Dialogs/EnergyDialog/Window/Ok/Caption"), "Use");
  EXPECT_EQ(Text("Dialogs/EnergyDialog/Window/Drinks"), "1x");
  EXPECT_FALSE(EnergyDialog::instance()->buyLabel->gameObject()->activeSelf()) << "no price with a drink";

  // A drink at 90 % or more is refused and stays.
  Click("Dialogs/EnergyDialog/Window/Ok");
  EXPECT_EQ(TableTennisDialog::instance()->headerLabel->text(), "Energy full");
  EXPECT_EQ(TableTennisDialog::instance()->textLabel->text(), "Energy already almost full!");
  Click("Dialogs/TableTennisDialog/Window/Ok/OkButton");
  EXPECT_FLOAT_EQ(model().energyDrinkCount, 1.0f);
  EXPECT_EQ(Top(), "MainMenu");

  // Spent down to 10, the drink fills the bar; the header counts up and the dialog closes.
  EnergyManager::instance()->SpendEnergy(36.0f);
  engine::Runtime::Step();
  EXPECT_EQ(Text("Header/Energy/Count"), "10/50");
  Click("Header/Energy/Bar");
  Click("Dialogs/EnergyDialog/Window/Ok");
  EXPECT_FLOAT_EQ(EnergyManager::instance()->GetCurrentEnergyValue(), 50.0f);
  EXPECT_FALSE(navigation->header->energy->canUpdate) << "the bar is animating";
  for (int i = 0; i < 200 && Top() != "MainMenu"; ++i) engine::Runtime::Step();
  EXPECT_EQ(Top(), "MainMenu");
  EXPECT_TRUE(navigation->header->energy->canUpdate);
  EXPECT_EQ(Text("Header/Energy/Count"), "50/50");

  const PlayerModel saved = Saved();
  EXPECT_EQ(saved.coins, 5) << "one refill price taken, once";
  EXPECT_FLOAT_EQ(saved.energy, 50.0f);
  EXPECT_FLOAT_EQ(saved.energyDrinkCount, 0.0f);
}

TEST_F(MenuHeaderTest, WithoutCoinsTheDialogOpensTheCoinStoreAndALookInTheInventoryIsOwned) {
  model().coins = 15;
  model().energy = 10.0f;
  model().lastTimeTookEnergy = engine::WallClock::LocalNowTicks();
  Open();
  Click("Header/Energy/Bar");
  Click("Dialogs/EnergyDialog/Window/Ok");
  EXPECT_EQ(Top(), "CurrencyStore");
  EXPECT_EQ(model().coins, 15);

  const auto config = CustomisationConfig::instance();
  ASSERT_TRUE(config);
  const CustomisationConfig::Look* priced = nullptr;
  for (const auto& set : config->lookSets) {
    for (const auto& look : set.looks) {
      if (!look.IsFree() && priced == nullptr) priced = &look;
    }
  }
  ASSERT_NE(priced, nullptr);
  EXPECT_FALSE(priced->isOwned());
  PlayerInventory::instance().buyItem(priced->lookName, false);
  EXPECT_TRUE(priced->isOwned());
}

TEST_F(MenuHeaderTest, ASpendCountsTheCounterDownAndFliesFromTheIconToTheButton) {
  model().coins = 70;  // after a debit of 30
  Open();
  const auto counter = navigation->GetCoinControlForCurrency(CurrencyType::coins);
  const auto button = Find("MainMenu/Shop")->GetComponent<ui::Widget>();
  engine::LogCapture log;
  bool done = false;
  counter->AnimateSpendMoney(button, 30, [&] { done = true; });
  EXPECT_TRUE(log.Has("Is Lost True"));
  // The count starts at the balance before the debit and runs down.
  const int shown = std::stoi(counter->coins->text());
  EXPECT_GT(shown, 90);
  EXPECT_LE(shown, 100);
  EXPECT_EQ(Find("Header/Particles")->transform()->position(), counter->currencySprite->transform()->position());
  EXPECT_TRUE(Find("Header/InteractionBlock")->activeSelf()) << "the screen is blocked during the flight";
  EXPECT_FALSE(navigation->enableEscape);
  for (int i = 0; i < 120 && !done; ++i) engine::Runtime::Step();
  EXPECT_TRUE(done);
  EXPECT_EQ(counter->coins->text(), "70/100M");
  EXPECT_FALSE(navigation->header->GetComponent<PanelLayerControl>()->screenInteractionBlock->activeSelf());
  EXPECT_TRUE(navigation->enableEscape);
}

TEST_F(MenuHeaderTest, TheRefillListShowsAButtonPerOwnedFoodUnitAndEatingOneRedrawsIt) {
  model().energy = 10.0f;
  model().lastTimeTookEnergy = engine::WallClock::LocalNowTicks();
  PlayerInventory& inventory = PlayerInventory::instance();
  inventory.buyItem("Banana", true);
  inventory.buyItem("Energy Bar", true);
  inventory.buyItem("Energy Bar", true);
  Open();
  Click("Header/Energy/Refill");
  const auto refill = EnergyRefillDialog::instance();
  ASSERT_EQ(refill->shopItems.size(), 3u);
  const char* expected[] = {"Energy Bar", "Energy Bar", "Banana"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(refill->shopItems[i]->gameObject()->name(), "0000" + std::to_string(i));
    EXPECT_EQ(refill->shopItems[i]->name->text(), expected[i]) << "in catalogue order";
  }
  EXPECT_EQ(refill->shopItems[2]->energyVal->text(), "5");

  Click("Dialogs/EnergyRefillDialog/Window/List/Table/00000");
  EXPECT_FLOAT_EQ(EnergyManager::instance()->GetCurrentEnergyValue(), 20.0f);
  EXPECT_EQ(inventory.GetNumberOfItemsOwned("Energy Bar"), 1);
  EXPECT_TRUE(refill->shopItems[1]->gameObject()->activeSelf());
  EXPECT_FALSE(refill->shopItems[2]->gameObject()->activeSelf());
  EXPECT_EQ(refill->shopItems[1]->name->text(), "Banana");

  refill->shopItems[0]->OnUseRefill();
  refill->shopItems[0]->OnUseRefill();
  EXPECT_FLOAT_EQ(EnergyManager::instance()->GetCurrentEnergyValue(), 35.0f);
  EXPECT_EQ(Top(), "MainMenu") << "the list closes once nothing is left";
}

}  // namespace
