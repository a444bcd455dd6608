/*
 * Drives the outfit screen as a player would and checks what it leaves behind: the worn looks, the
 * basket totals, the wallet, the inventory, the saved outfit and the top of the navigation
 * history. A small configuration supplies free, priced, shared and gender-bound looks, and the
 * fixture replaces the coin store, name and career hand-overs with counters and a bare object. A
 * test opens a tab, steps through looks, then buys, discards or leaves, and answers the dialog by
 * calling OnOk or OnCancel on it directly.
 */
#include "social/looks/CustomisationSelectLayer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/store/PlayerInventory.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "save/records/PlayerModelRecords.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/dialogs/TrainerDialogLayer.h"
#include "screens/navigation/NavigationManager.h"
#include "social/looks/ItemPriceDisplay.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using C = CustomisationConfig;
using T = C::LookSetType;
using G = PersonaGender;

// A negative gender leaves the condition at its default, which is how a look for both is made; 0
// or 1 is cast to the gender enum. Price defaults to 0, a free look.
C::Look MakeLook(std::string name, T type, int gender, int price = 0, CurrencyType currency = CurrencyType::coins) {
  C::Look look;
  look.lookName = std::move(name);
  look.type = type;
  look.price = price;
  look.currency = currency;
  if (gender >= 0) look.condition = {true, static_cast<G>(gender)};
  return look;
}

// Hair: Short, Buzz (free), Mohawk 100 and Spiky 150 coins for men; Long (free) and Bun 120
// coins for women. Shirt: Plain for both, Star 300 Z$ / StarFemale 350 Z$, Gold 1200 coins, Gem 50
// diamonds. Gender: one look per gender that either may step to, each switching to its gender.
std::shared_ptr<C> OutfitConfig() {
  auto c = std::make_shared<C>();
  const int m = 0, f = 1, both = -1;
  c->lookSets = {
      {"Skin", {MakeLook("Skin", T::Skin, m), MakeLook("SkinFemale", T::Skin, f)}, T::Skin},
      {"Hair",
       {MakeLook("Short", T::Hair, m), MakeLook("Buzz", T::Hair, m), MakeLook("Mohawk", T::Hair, m, 100),
        MakeLook("Spiky", T::Hair, m, 150), MakeLook("Long", T::Hair, f), MakeLook("Bun", T::Hair, f, 120)},
       T::Hair},
      {"Shirt",
       {MakeLook("Plain", T::Shirt, both), MakeLook("Star", T::Shirt, m, 300, CurrencyType::zbdollars),
        MakeLook("StarFemale", T::Shirt, f, 350, CurrencyType::zbdollars), MakeLook("Gold", T::Shirt, m, 1200),
        MakeLook("Gem", T::Shirt, m, 50, CurrencyType::diamonds)},
       T::Shirt},
      {"Gender", {MakeLook("Male", T::Gender, both), MakeLook("Female", T::Gender, both)}, T::Gender},
  };
  // Index 3 is the Gender set, so the order of the sets above matters: a set inserted before it
  // would put these actions on the wrong looks.
  c->lookSets[3].looks[0].action = {true, G::Male};
  c->lookSets[3].looks[1].action = {true, G::Female};
  return c;
}

// Gives each test a fresh screen over a one-entry history, with real dialog components answered by
// hand. Short helper strings such as "100c 300z" let a test compare a whole basket in one line.
class OutfitScreenTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    C::SetInstance(OutfitConfig());
    navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    menu = engine::GameObject::Create("Menu");
    // The bottom entry of the history: once the screen has been left, Top() answers "Menu".
    navigation->Push(menu, true);
    auto dialogObject = engine::GameObject::Create("TableTennisDialog");
    dialog = dialogObject->AddComponent<TableTennisDialog>();
    dialog->dialogSceneObject = dialogObject;
    dialog->headerLabel = engine::GameObject::Create("Header")->AddComponent<ui::Label>();
    dialog->textLabel = engine::GameObject::Create("Text")->AddComponent<ui::Label>();
    auto trainerObject = engine::GameObject::Create("Trainer");
    trainer = trainerObject->AddComponent<TrainerDialogLayer>();
    trainer->dialogSceneObject = trainerObject;
    trainer->titleLabel = engine::GameObject::Create("TrainerTitle")->AddComponent<ui::Label>();
    career = engine::GameObject::Create("Career");
    // The hooks capture the fixture, so TearDown has to reset them before the fixture goes; two
    // only count their calls.
    CustomisationSelectLayer::Menu hooks;
    hooks.pushCoinStore = [this] { ++coinStoreOpened; };
    hooks.pushNameAndFlag = [this] { ++nameAndFlagPushed; };
    hooks.careerLayer = [this] { return career; };
    Seam<CustomisationSelectLayer::Menu>::Emplace(hooks);
    // Marks the first run as done, so ordinary tests get the buying flow; the first-run test turns
    // it back off before opening.
    model().shownMainMenuTutorial = true;
    // Enough for Mohawk at 100 coins and Star at 300 Z$ together, but not for Gold at 1200 coins.
    model().coins = 1000;
    model().zarboDollars = 500;
    layer = CustomisationSelectLayer::Build(engine::GameObject::Create("Root"), "Outfit");
  }
  void TearDown() override {
    Seam<CustomisationSelectLayer::Menu>::Reset();
    C::ResetInstance();
    SavedPlayerTest::TearDown();
  }

  PlayerModel& model() { return ZbPlayerSettings::instance().Model(); }
  void Open(T tab) {
    navigation->Push(layer->gameObject(), true);
    layer->OnSelectNewTab(tab);
  }
  std::string Wearing(T type) const {
    const auto* look = layer->myPersona.GetLookForType(type);
    return look == nullptr ? "none" : look->lookName;
  }
  // Reads the numeric totals rather than the labels, so number formatting plays no part: 1200
  // coins give "1200c 0z".
  std::string Basket() const {
    return std::to_string(layer->totalCoinsCost) + "c " + std::to_string(layer->totalZbDollarsCost) + "z";
  }
  std::string Top() const {
    return navigation->history.empty() ? "none" : navigation->history.back().sceneObject->name();
  }
  int SavedIndex(T type) {
    for (const auto& entry : model().look) {
      if (entry.type == static_cast<int>(type)) return entry.activeIndex;
    }
    // No saved entry for the type; -99 cannot be mistaken for a place in the list.
    return -99;
  }

  engine::Ref<NavigationManager> navigation;
  engine::Ref<engine::GameObject> menu;
  engine::Ref<engine::GameObject> career;
  engine::Ref<TableTennisDialog> dialog;
  engine::Ref<TrainerDialogLayer> trainer;
  engine::Ref<CustomisationSelectLayer> layer;
  int coinStoreOpened = 0;
  int nameAndFlagPushed = 0;
};

// Forward and backward wrap around the gender's looks; the basket always holds the prices of the
// outfit's unowned looks, so stepping from one priced look to the next replaces its price.
TEST_F(OutfitScreenTest, SteppingWrapsAndTheBasketHoldsTheLookOnShow) {
  // Owned beforehand, so stepping onto Spiky must add nothing although its price is 150.
  PlayerInventory::instance().buyItem("Spiky", false);
  Open(T::Hair);
  // Six hair looks are configured, but only the four for men count, and Short is the first of
  // them.
  EXPECT_EQ(layer->gameCountLabel->text(), "Hair 1/4");
  const struct {
    int step;
    const char* wearing;
    const char* basket;
    const char* position;
    bool priceShown;
  } steps[] = {
      {+1, "Buzz", "0c 0z", "Hair 2/4", false},  {+1, "Mohawk", "100c 0z", "Hair 3/4", true},
      {+1, "Spiky", "0c 0z", "Hair 4/4", false}, {+1, "Short", "0c 0z", "Hair 1/4", false},
      {-1, "Spiky", "0c 0z", "Hair 4/4", false}, {-1, "Mohawk", "100c 0z", "Hair 3/4", true},
  };
  // Four steps forward go round from Short to Short; the first step back then wraps to Spiky at
  // the other end.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.wearing);
    if (s.step > 0) {
      layer->OnSelectLookForward();
    } else {
      layer->OnSelectlookBackward();
    }
    EXPECT_EQ(Wearing(T::Hair), s.wearing);
    EXPECT_EQ(Basket(), s.basket);
    EXPECT_EQ(layer->gameCountLabel->text(), s.position);
    EXPECT_EQ(layer->itemPriceDisplay->gameObject()->activeSelf(), s.priceShown);
    // The basket panel and the back button take turns: one of the two is on show at every step.
    EXPECT_EQ(layer->priceDisplay->activeSelf(), std::string(s.basket) != "0c 0z");
    EXPECT_EQ(layer->backButton->activeSelf(), std::string(s.basket) == "0c 0z");
  }
}

TEST_F(OutfitScreenTest, SteppingFromOneUnownedPricedLookToTheNextLeavesOnlyTheNextsPrice) {
  Open(T::Hair);
  layer->OnSelectLookForward();
  layer->OnSelectLookForward();
  EXPECT_EQ(Wearing(T::Hair), "Mohawk");
  EXPECT_EQ(Basket(), "100c 0z");
  layer->OnSelectLookForward();
  EXPECT_EQ(Wearing(T::Hair), "Spiky");
  // 150 and not 250: Mohawk's 100 left the basket when he stopped wearing it.
  EXPECT_EQ(Basket(), "150c 0z");
  EXPECT_EQ(layer->coinsCostLabel->text(), "150");
}

TEST_F(OutfitScreenTest, PricesByCurrencyAndTheTotalText) {
  Open(T::Shirt);
  layer->OnSelectLookForward();  // Star, 300 Z$
  EXPECT_EQ(Basket(), "0c 300z");
  EXPECT_TRUE(layer->itemPriceDisplay->zbDollarSprite->gameObject()->activeSelf());
  EXPECT_FALSE(layer->itemPriceDisplay->coinSprite->gameObject()->activeSelf());
  // Costs more than the 1000 coins in the wallet: stepping onto a look asks nothing about funds.
  layer->OnSelectLookForward();  // Gold, 1200 coins
  EXPECT_EQ(Basket(), "1200c 0z");
  EXPECT_EQ(layer->itemPriceDisplay->priceLabel->text(), "1 200");
  EXPECT_EQ(layer->coinsCostLabel->text(), "1 200");
  layer->OnSelectLookForward();  // Gem, diamonds: shown without an icon, never in the basket
  EXPECT_EQ(Basket(), "0c 0z");
  EXPECT_TRUE(layer->itemPriceDisplay->gameObject()->activeSelf());
  EXPECT_FALSE(layer->itemPriceDisplay->coinSprite->gameObject()->activeSelf());
  EXPECT_FALSE(layer->itemPriceDisplay->zbDollarSprite->gameObject()->activeSelf());

  // A currency with a zero total is left out, and a comma parts the two when both are due.
  EXPECT_EQ(CustomisationSelectLayer::TotalText(1200, 0), "1 200(Coin)");
  EXPECT_EQ(CustomisationSelectLayer::TotalText(0, 300), "300(Z$)");
  EXPECT_EQ(CustomisationSelectLayer::TotalText(100, 300), "100(Coin), 300(Z$)");
}

// A male-only look with a female variant becomes that variant, hair never converts by name, and
// the basket takes the variants' own prices; switching back restores what he last wore.
TEST_F(OutfitScreenTest, GenderSwitchDressesVariantsAndRaisesTheBasket) {
  Open(T::Hair);
  layer->OnSelectLookForward();
  layer->OnSelectLookForward();  // Mohawk
  layer->OnSelectNewTab(T::Shirt);
  layer->OnSelectLookForward();  // Star
  EXPECT_EQ(Basket(), "100c 300z");

  // Mohawk has no female counterpart, so hair falls to Long, the first look for women, which is
  // free. Star becomes StarFemale, so the basket drops 100 coins and goes from 300 to 350 Z$.
  layer->OnGenderSelect(G::Female);
  EXPECT_EQ(layer->myPersona.gender, G::Female);
  EXPECT_EQ(Wearing(T::Hair), "Long");
  EXPECT_EQ(Wearing(T::Shirt), "StarFemale");
  EXPECT_EQ(Wearing(T::Skin), "SkinFemale");
  EXPECT_EQ(Basket(), "0c 350z");
  // Women can wear two shirts here, Plain and StarFemale, hence 2/2.
  EXPECT_EQ(layer->gameCountLabel->text(), "Shirt 2/2");

  layer->OnGenderSelect(G::Male);
  EXPECT_EQ(Wearing(T::Hair), "Mohawk");
  EXPECT_EQ(Wearing(T::Shirt), "Star");
  EXPECT_EQ(Basket(), "100c 300z");

  // A look either gender may wear gives way to the new gender's default.
  layer->OnSelectlookBackward();  // Plain
  layer->OnGenderSelect(G::Female);
  EXPECT_EQ(Wearing(T::Shirt), "Plain");
}

TEST_F(OutfitScreenTest, AGenderLookSteppedToSwitchesTheGender) {
  Open(T::Gender);
  EXPECT_EQ(Wearing(T::Gender), "Male");
  // The second Gender look carries an action naming Female; wearing it switches the persona, and
  // the skin follows.
  layer->OnSelectLookForward();
  EXPECT_EQ(layer->myPersona.gender, G::Female);
  EXPECT_EQ(Wearing(T::Skin), "SkinFemale");
}

TEST_F(OutfitScreenTest, BuyingChargesTheBasketAndOwnsExactlyItsLooks) {
  Open(T::Hair);
  layer->OnSelectLookForward();
  layer->OnSelectLookForward();  // Mohawk 100
  layer->OnSelectNewTab(T::Shirt);
  layer->OnSelectLookForward();  // Star 300 Z$
  // Only opens the question; money and ownership change when the dialog is answered.
  layer->OnBuyItems();
  EXPECT_EQ(dialog->headerLabel->text(), "Buy Look");
  EXPECT_EQ(dialog->textLabel->text(), "You have unbought purchases!\nTotal: 100(Coin), 300(Z$)");
  dialog->OnOk();
  EXPECT_EQ(model().coins, 900);
  EXPECT_EQ(model().zarboDollars, 200);
  EXPECT_TRUE(PlayerInventory::instance().isOwned("Mohawk"));
  EXPECT_TRUE(PlayerInventory::instance().isOwned("Star"));
  EXPECT_FALSE(PlayerInventory::instance().isOwned("Spiky"));
  EXPECT_EQ(Basket(), "0c 0z");
  // Buying also saves the outfit. Mohawk is third in the Hair set and Star second in Shirt,
  // counted from 0.
  EXPECT_EQ(SavedIndex(T::Hair), 2);
  EXPECT_EQ(SavedIndex(T::Shirt), 1);
  EXPECT_EQ(Top(), "Outfit");

  // Owned now: the next press finds an empty basket and does nothing.
  layer->OnBuyItems();
  EXPECT_EQ(Top(), "Outfit");
  EXPECT_EQ(model().coins, 900);
}

// The looks are written before the money goes: an inventory that cannot be written charges
// nothing, and the basket stays until a later buy goes through.
TEST_F(OutfitScreenTest, AnInventoryThatCannotBeWrittenChargesNothing) {
  // The shipped configuration's kind of cloud sync, whose store tells a refused write.
  ConfigBase::instance().cloudSyncType = ConfigBase::ZbFileIOCloudSyncTypes::ZbSnapshotCloudSync;
  Open(T::Hair);
  layer->OnSelectLookForward();
  layer->OnSelectLookForward();  // Mohawk 100
  layer->OnSelectNewTab(T::Shirt);
  layer->OnSelectLookForward();  // Star 300 Z$
  // A folder in place of the inventory's file refuses its writes.
  const std::filesystem::path file = dir.File(PlayerInventory::kFilename);
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  layer->OnBuyItems();
  dialog->OnOk();
  // Neither currency moves, neither look is owned, and the outfit stays on, so the purchase can be
  // tried again as it is.
  EXPECT_EQ(model().coins, 1000);
  EXPECT_EQ(model().zarboDollars, 500);
  EXPECT_FALSE(PlayerInventory::instance().isOwned("Mohawk"));
  EXPECT_FALSE(PlayerInventory::instance().isOwned("Star"));
  EXPECT_EQ(Wearing(T::Hair), "Mohawk");
  EXPECT_EQ(Basket(), "100c 300z");

  // remove also deletes an empty directory, so the next write finds the path free.
  std::filesystem::remove(file);
  layer->OnBuyItems();
  dialog->OnOk();
  EXPECT_EQ(model().coins, 900);
  EXPECT_EQ(model().zarboDollars, 200);
  EXPECT_TRUE(PlayerInventory::instance().isOwned("Mohawk"));
  EXPECT_TRUE(PlayerInventory::instance().isOwned("Star"));
  EXPECT_EQ(Basket(), "0c 0z");
}

TEST_F(OutfitScreenTest, TooLittleMoneyChangesNothingAndOffersTheStoreOrTheOwnedLooks) {
  model().coins = 50;
  Open(T::Hair);
  layer->OnSelectLookForward();
  layer->OnSelectLookForward();  // Mohawk 100
  layer->OnBuyItems();
  EXPECT_EQ(dialog->headerLabel->text(), "Not Enough Funds");
  EXPECT_EQ(dialog->textLabel->text(), "You have unbought purchases but not enough funds!\nTotal: 100(Coin)");
  dialog->OnOk();  // Get funds
  // Going for funds keeps the outfit and the screen, so he can come back and buy.
  EXPECT_EQ(coinStoreOpened, 1);
  EXPECT_EQ(model().coins, 50);
  EXPECT_FALSE(PlayerInventory::instance().isOwned("Mohawk"));
  EXPECT_EQ(Wearing(T::Hair), "Mohawk");
  EXPECT_EQ(Top(), "Outfit");

  layer->OnBuyItems();
  // Here the cancel button is the one that changes things: it takes off the unowned look and goes
  // back to Short.
  dialog->OnCancel();  // Discard Look
  EXPECT_EQ(Wearing(T::Hair), "Short");
  EXPECT_EQ(Basket(), "0c 0z");
  EXPECT_EQ(model().coins, 50);
}

TEST_F(OutfitScreenTest, DiscardAsksFirst) {
  Open(T::Hair);
  layer->OnSelectLookForward();
  layer->OnSelectLookForward();  // Mohawk
  layer->OnCancelPurchases();
  EXPECT_EQ(dialog->headerLabel->text(), "Discard Look?");
  dialog->OnCancel();
  EXPECT_EQ(Wearing(T::Hair), "Mohawk");
  layer->OnCancelPurchases();
  dialog->OnOk();
  EXPECT_EQ(Wearing(T::Hair), "Short");
  EXPECT_EQ(Top(), "Outfit");
}

TEST_F(OutfitScreenTest, LeavingSettlesTheBasket) {
  // Two questions with two answers each. With enough coins both answers leave the screen; with 50
  // coins, OK leads to the store and stays on the screen with Mohawk still worn.
  const struct {
    const char* label;
    int coins;
    bool yes;
    const char* header;
    const char* wearing;
    int coinsAfter;
    bool owned;
    const char* top;
  } cases[] = {
      {"affordable, buy", 1000, true, "Buy look?", "Mohawk", 900, true, "Menu"},
      {"affordable, quit", 1000, false, "Buy look?", "Short", 1000, false, "Menu"},
      {"too dear, leave", 50, false, "Not Enough Funds", "Short", 50, false, "Menu"},
      {"too dear, get funds", 50, true, "Not Enough Funds", "Mohawk", 50, false, "Outfit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case needs its own screen and player. The framework has already run SetUp once and will
    // run TearDown once more, so taking down first keeps the pairs matched.
    TearDown();
    SetUp();
    // The storage folder stays: the look a case bought is owned no more.
    PlayerInventory::instance().RemoveSingleItem("Mohawk");
    model().coins = c.coins;
    Open(T::Hair);
    layer->OnSelectLookForward();
    layer->OnSelectLookForward();  // Mohawk
    layer->OnNavigateAway();
    EXPECT_EQ(dialog->headerLabel->text(), c.header);
    if (c.yes) {
      dialog->OnOk();
    } else {
      dialog->OnCancel();
    }
    EXPECT_EQ(Wearing(T::Hair), c.wearing);
    EXPECT_EQ(model().coins, c.coinsAfter);
    EXPECT_EQ(PlayerInventory::instance().isOwned("Mohawk"), c.owned);
    EXPECT_EQ(Top(), c.top);
  }
}

TEST_F(OutfitScreenTest, LeavingWithAnEmptyBasketSavesOnlyAChangedOutfit) {
  Open(T::Hair);
  // Changing tabs wears nothing new, so leaving writes no look entries at all.
  layer->OnSelectNewTab(T::Shirt);
  layer->OnNavigateAway();
  EXPECT_TRUE(model().look.empty());
  EXPECT_EQ(Top(), "Menu");

  Open(T::Hair);
  layer->OnSelectLookForward();  // Buzz, free
  layer->OnNavigateAway();
  // Buzz costs nothing and never enters the basket, yet it changes the outfit, so leaving saves
  // its index, 1.
  EXPECT_EQ(SavedIndex(T::Hair), 1);
  EXPECT_EQ(Top(), "Menu");
}

// The first-run step: buy and discard only revert, the wallet is never asked, and leaving hands
// over to the career map with the name and flag screen on top.
TEST_F(OutfitScreenTest, FirstRunRevertsInsteadOfBuyingAndExitsToTheCareer) {
  // Set before Open, because the welcome comes up as the screen opens.
  model().shownMainMenuTutorial = false;
  Open(T::Hair);
  EXPECT_EQ(Top(), "Trainer");  // the welcome
  // The back button is dimmed while the welcome is up and regains full alpha once it is answered.
  EXPECT_FLOAT_EQ(layer->backButton->GetComponent<ui::Sprite>()->alpha(), 0.25f);
  trainer->OnOk();
  EXPECT_FLOAT_EQ(layer->backButton->GetComponent<ui::Sprite>()->alpha(), 1.0f);
  EXPECT_TRUE(layer->createCharacterHeader->activeSelf());
  EXPECT_FALSE(layer->selectNameAndFlagButton->activeSelf());

  // Both passes start from Short, because the one before has reverted the outfit, so two steps
  // reach Mohawk each time.
  for (const bool buy : {true, false}) {
    layer->OnSelectLookForward();
    layer->OnSelectLookForward();  // Mohawk
    if (buy) {
      layer->OnBuyItems();
    } else {
      layer->OnCancelPurchases();
    }
    EXPECT_EQ(Top(), "Trainer");
    trainer->OnOk();
    EXPECT_EQ(Wearing(T::Hair), "Short");
    EXPECT_EQ(model().coins, 1000);
    EXPECT_FALSE(PlayerInventory::instance().isOwned("Mohawk"));
  }
  // One for the buy and one for the discard: both count.
  EXPECT_EQ(layer->costMoneyTimes, 2);

  layer->OnNavigateAway();
  EXPECT_TRUE(model().shownMainMenuTutorial);
  // Name and flag is a hook that only counts here, so the career object is what remains on top.
  EXPECT_EQ(Top(), "Career");
  EXPECT_EQ(nameAndFlagPushed, 1);
}

}  // namespace
