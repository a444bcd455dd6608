/*
 * Runs the outfit screen around one edited persona, from which the look list, the displayed
 * character, the shown price and the basket are all derived. Stepping, changing tab or switching
 * gender alters the persona or the active type, and then the derived parts are refreshed. The list
 * has to be refilled before anything that asks for the current position, since position, count and
 * price are looked up in it. Buying, discarding and leaving go through dialogs whose callbacks act
 * later, so payment works out the basket afresh. Calls to the surrounding menu go through optional
 * hooks that are tested before use.
 */
#include "social/looks/CustomisationSelectLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/ZbFormat.h"
#include "core/config/SettingsUI.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "progression/store/PlayerInventory.h"
#include "save/records/PlayerModel.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/dialogs/TrainerDialogLayer.h"
#include "screens/navigation/NavigationManager.h"
#include "social/looks/GenderCustomisationButton.h"
#include "social/looks/ItemPriceDisplay.h"
#include "social/looks/PersonaModel.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Widget.h"

using Layer = CustomisationSelectLayer;
using LookSetType = CustomisationConfig::LookSetType;
using Look = CustomisationConfig::Look;

namespace {

// The fallback serves both when there is no SettingsUI and when it has no text for the key.
std::string Text(const std::string& key, const std::string& fallback) {
  if (const auto texts = SettingsUI::instance()) return texts->GetString(key).value_or(fallback);
  return fallback;
}

// A look priced 0 never counts as unbought, whatever isOwned says, so free looks stay out of the
// basket and are not recorded on payment.
bool Unbought(const Look& look) { return look.price > 0 && !look.isOwned(); }

// The outfit's distinct selected looks.
std::vector<const Look*> OutfitLooks(const Persona& persona) {
  std::vector<const Look*> looks;
  for (const Persona::LookSelection& selection : persona.config) {
    // Without the duplicate test, a look selected under two types would be charged twice: a price
    // of 100 would add 200 to the basket.
    if (selection.selectedLook != nullptr &&
        std::find(looks.begin(), looks.end(), selection.selectedLook) == looks.end())
      looks.push_back(selection.selectedLook);
  }
  return looks;
}

}  // namespace

const Layer::CustomisationView* Layer::GetActiveViewInfo() const {
  for (const CustomisationView& view : views) {
    if (view.setType == activeType) return &view;
  }
  return nullptr;
}

const Layer::Menu& Layer::menu_() {
  // Static, so the returned reference stays valid when no menu is registered. Its hooks are all
  // empty, and calling an empty std::function throws, which is why callers test each hook first.
  static const Menu kNothingAround;
  const Menu* menu = Seam<Menu>::Find();
  return menu ? *menu : kNothingAround;
}

// Reads the saved flag at every call, so the answer changes as soon as ExitScreen sets it.
bool Layer::FirstRun() { return !ZbPlayerSettings::instance().Model().shownMainMenuTutorial; }

engine::Ref<PersonaModel> Layer::Character() const {
  if (model) return model;
  return menu_().character ? menu_().character() : engine::Ref<PersonaModel>();
}

void Layer::OnEnable() {
  const Menu& menu = menu_();
  if (menu.showAll) menu.showAll(1.0f);
  // The saved outfit is loaded only the first time. When the screen is enabled again, for example
  // after the coin store, the outfit being edited and its basket are still there.
  if (!hasInitialisedCharacterLooks) {
    hasInitialisedCharacterLooks = true;
    myPersona = Persona(ZbPlayerSettings::instance());
    ResetCost();
    UpdateCustomisationView();
    RefillLooksToManage();
  }
  if (const CustomisationView* view = GetActiveViewInfo(); view != nullptr && menu.showView) menu.showView(*view, true);
  const bool firstRun = FirstRun();
  if (firstRun && !shownIntroDialog) {
    shownIntroDialog = true;
    const auto backWidget = backButton ? backButton->GetComponent<ui::Widget>() : engine::Ref<ui::Widget>();
    if (backWidget) backWidget->SetAlpha(0.25f);
    if (auto trainer = TrainerDialogLayer::instance()) {
      // The callback holds the button and not the layer, as the button is all it needs to restore.
      const engine::Ref<engine::GameObject> back = backButton;
      trainer->ShowOk(
          Text("Customization.Welcome.Title", "Create your player"),
          Text("Customization.Welcome.Text", "Choose your look, then your name and flag."),
          Text("Customization.Welcome.OkButton", "Ok"),
          [back](bool) {
            PopDialog();
            const auto widget = back ? back->GetComponent<ui::Widget>() : engine::Ref<ui::Widget>();
            if (!widget) return;
            widget->SetAlpha(1.0f);
            // Must follow SetAlpha, because the button takes its default colour from the widget as
            // it is then.
            if (auto button = back->GetComponent<ui::Button>()) button->SetDefaultColor(widget->color());
          },
          0.3f);
    }
    if (auto analytics = Analytics::instance()) analytics->DemoEnter();
  }
  UITools::SetActive(selectNameAndFlagButton, !firstRun);
  UITools::SetActive(createCharacterHeader, firstRun);
  if (menu.setHeader) menu.setHeader(firstRun);
}

void Layer::OnDisable() {
  if (menu_().hide) menu_().hide();
}

// Changes only the displayed character, not the persona. Without a character or a configuration it
// does nothing, and the outfit can still be edited.
void Layer::ApplyInitialLooks(const Look& look) {
  engine::Log::Info("Apply Initial Looks");
  if (const auto character = Character()) {
    if (const auto config = CustomisationConfig::instance())
      look.ApplyLook(*character, CustomisationConfig::ShaderUseType::MenuConfigPlayer, *config);
  }
}

void Layer::UpdateCustomisationView() {
  // Goes by the views, so a look whose type has no view is not applied to the character here.
  for (const CustomisationView& view : views) {
    if (const Look* look = myPersona.GetLookForType(view.setType)) ApplyInitialLooks(*look);
  }
  if (maleButton) maleButton->DisplayEnabledStatusUpdate(myPersona);
  if (femaleButton) femaleButton->DisplayEnabledStatusUpdate(myPersona);
  ShowCurrentPrice();
}

void Layer::RefillLooksToManage() {
  // Cleared first, so a missing configuration or look set leaves an empty list. CurrentPosition is
  // then -1, the count reads 0/0 and stepping does nothing.
  looksToManage.clear();
  const auto config = CustomisationConfig::instance();
  if (const auto* set = config ? config->GetLookSetForType(activeType) : nullptr)
    looksToManage = set->GetLooksApplicableForPersona(myPersona.gender);
  UpdateItemCountDisplay();
}

int Layer::CurrentPosition() const {
  for (size_t i = 0; i < looksToManage.size(); ++i) {
    if (myPersona.IsLookActive(*looksToManage[i])) return static_cast<int>(i);
  }
  return -1;
}

void Layer::ShowCurrentPrice() {
  if (!itemPriceDisplay) return;
  const int at = CurrentPosition();
  // Covers an empty list and an outfit with none of the listed looks; -1 must not reach the cast
  // to size_t below.
  if (at < 0) {
    itemPriceDisplay->UpdatePrice(0, CurrencyType::coins);
    return;
  }
  const Look& look = *looksToManage[static_cast<size_t>(at)];
  // An owned look shows 0, so the price on display is what the look would still cost.
  itemPriceDisplay->UpdatePrice(look.isOwned() ? 0 : look.price, look.currency);
}

void Layer::UpdateItemCountDisplay() {
  UITools::ChangeText(gameCountLabel, CustomisationConfig::LookSetTypeName(activeType) + " " +
                                          std::to_string(CurrentPosition() + 1) + "/" +
                                          std::to_string(looksToManage.size()));
}

void Layer::SelectLook(int displace) {
  const int at = CurrentPosition();
  // Also guards the modulo below, since a position of 0 or more means that count is at least 1.
  if (at < 0) return;
  const int count = static_cast<int>(looksToManage.size());
  // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
  // count: with 3 looks, stepping back from 0 gives -1, then 2, and stepping forward from 2 gives
  // 3, then 0.
  const int next = ((at + displace) % count + count) % count;
  const Look& look = *looksToManage[static_cast<size_t>(next)];
  myPersona.ChangeLook(look);
  ApplyInitialLooks(look);
  ShowCurrentPrice();
  // Some looks switch the gender. That refills looksToManage, but look refers to the Look itself
  // and not to a slot of the list, so it is not tied to the cleared list.
  if (look.action.changeGender) {
    OnGenderSelect(look.action.gender);
  }
  RecomputeBasket();
  UpdateItemCountDisplay();
}

void Layer::RecomputeBasket() {
  // Summed from zero each time and not adjusted by differences, so stepping past a priced look
  // leaves nothing behind. An unowned shirt at 200 coins and unowned hair at 5 zbdollars give
  // totals of 200 and 5; a look in another currency adds to neither.
  totalCoinsCost = 0;
  totalZbDollarsCost = 0;
  for (const Look* look : OutfitLooks(myPersona)) {
    if (!Unbought(*look)) continue;
    if (look->currency == CurrencyType::coins) totalCoinsCost += look->price;
    if (look->currency == CurrencyType::zbdollars) totalZbDollarsCost += look->price;
  }
  UpdateBasketDisplay();
}

void Layer::UpdateBasketDisplay() {
  const bool empty = totalCoinsCost == 0 && totalZbDollarsCost == 0;
  // The back button and the basket price replace each other: with anything unpaid the button is
  // hidden. OnBackPressed can still arrive then, and OnNavigateAway deals with the open basket.
  UITools::SetActive(backButton, empty);
  UITools::SetActive(priceDisplay, !empty);
  UITools::ChangeText(coinsCostLabel, ZbFormat::FormatPrice(totalCoinsCost));
  UITools::ChangeText(zbDollarsCostLabel, ZbFormat::FormatPrice(totalZbDollarsCost));
  UpdateItemCountDisplay();
}

// Zeroes the totals without looking at the outfit, so it belongs where the outfit has just been
// loaded, reset to owned looks or paid for. It also blanks the item price, which ShowCurrentPrice
// has to put back.
void Layer::ResetCost() {
  totalCoinsCost = 0;
  totalZbDollarsCost = 0;
  UpdateBasketDisplay();
  if (itemPriceDisplay) itemPriceDisplay->UpdatePrice(0, CurrencyType::coins);
}

void Layer::OnSelectNewTab(LookSetType newType) {
  if (newType == activeType) return;
  // Set before the calls below, because the view and the look list are both chosen by activeType.
  activeType = newType;
  if (const CustomisationView* view = GetActiveViewInfo(); view != nullptr && menu_().showView)
    menu_().showView(*view, true);
  RefillLooksToManage();
  ShowCurrentPrice();
  RecomputeBasket();
}

Persona Layer::SelectGender(const Persona& old, Gender newGender, const Persona* remembered) {
  Persona next(newGender);
  const auto config = CustomisationConfig::instance();
  for (const Persona::LookSelection& selection : old.config) {
    const Look* look = selection.selectedLook;
    if (look != nullptr && look->IsAvailable(newGender)) continue;
    const Look* similar = nullptr;
    // Hair is never matched by name and goes straight to the remembered look. With nothing usable
    // remembered, the look that the new persona started with stays.
    if (look != nullptr && selection.type != LookSetType::Hair && config) {
      if (const auto* set = config->GetLookSetForType(selection.type))
        similar = set->GetLookByName(look->lookName, newGender);
    }
    if (look != nullptr && similar != nullptr) {
      next.ChangeLook(*similar);
    } else if (remembered != nullptr) {
      const Look* kept = remembered->GetLookForType(selection.type);
      // The remembered look is checked against the new gender before it is put on.
      if (kept != nullptr && kept->IsAvailable(newGender)) next.ChangeLook(*kept);
    }
  }
  return next;
}

void Layer::OnGenderSelect(Gender newGender) {
  engine::Log::Info("OnGenderSelect");
  if (myPersona.gender == newGender) return;
  // Stored before the persona is replaced, so switching back can restore choices that have no
  // variant by name. A male persona with Spiky hair that goes female and returns gets Spiky again,
  // unless its current hair also fits males.
  genderSpecificLooks[myPersona.gender] = myPersona;
  const auto remembered = genderSpecificLooks.find(newGender);
  myPersona =
      SelectGender(myPersona, newGender, remembered != genderSpecificLooks.end() ? &remembered->second : nullptr);
  // Refilled before UpdateCustomisationView, which shows the price of the current look and finds
  // it in this list.
  RefillLooksToManage();
  UpdateCustomisationView();
  RecomputeBasket();
}

void Layer::ReinitialiseLooks() {
  myPersona.InitToOwned(ZbPlayerSettings::instance());
  ResetCost();
  UpdateCustomisationView();
  RefillLooksToManage();
}

bool Layer::CanPayBasket() const {
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  // Without a wallet only an empty basket counts as payable.
  if (wallet == nullptr) return totalCoinsCost == 0 && totalZbDollarsCost == 0;
  return wallet->CanBuyItemWithPrice(totalCoinsCost, CurrencyType::coins) &&
         wallet->CanBuyItemWithPrice(totalZbDollarsCost, CurrencyType::zbdollars);
}

bool Layer::PayForOutfit() {
  // The dialog may have been open for a while, so the totals are worked out again from the outfit
  // before they are checked and charged.
  RecomputeBasket();
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (!CanPayBasket() || wallet == nullptr) {
    engine::Log::Warning("The outfit costs more than the wallet holds; nothing is bought");
    return false;
  }
  // Copied before the looks are recorded, so the amounts charged are the ones that were checked.
  const int coins = totalCoinsCost;
  const int zbDollars = totalZbDollarsCost;
  // The looks are recorded before the money goes, so a crash between the two saves never takes
  // money for nothing; when the inventory cannot be written, nothing is charged.
  std::vector<std::string> added;
  for (const Look* look : OutfitLooks(myPersona)) {
    // Takes the same looks as RecomputeBasket, so what is recorded matches what is charged; an
    // unowned look in another currency is neither.
    if (!Unbought(*look) || (look->currency != CurrencyType::coins && look->currency != CurrencyType::zbdollars))
      continue;
    if (!PlayerInventory::instance().buyItem(look->lookName, false)) {
      engine::Log::Error("Cannot record the outfit's looks; nothing is bought");
      // Takes back only the looks recorded by this call, so an outfit is not left half bought.
      for (const std::string& name : added) PlayerInventory::instance().RemoveSingleItem(name);
      return false;
    }
    added.push_back(look->lookName);
  }
  if (coins > 0) wallet->BuyItemCoins(coins);
  if (zbDollars > 0) wallet->BuyItemDollars(zbDollars);
  myPersona.SavePreferences();
  ResetCost();
  // ResetCost has set the item price to 0 coins; this shows the current look's own entry again.
  ShowCurrentPrice();
  return true;
}

// Dialog callbacks call this before anything else. The dialog has to leave the navigation stack
// first, because ExitScreen then pops or replaces the layer on top, which should be this screen.
void Layer::PopDialog() {
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
}

void Layer::ShowFirstRunNoBuying() {
  const engine::Ref<Layer> self(this);
  if (auto trainer = TrainerDialogLayer::instance()) {
    trainer->ShowOk(Text("Customization.Intro.NotEnoughCoins.Title", "Not yet"),
                    Text("Customization.Intro.NotEnoughCoins.Text", "Win coins in matches to buy new looks."), "Ok",
                    [self](bool) {
                      PopDialog();
                      if (self) self->ReinitialiseLooks();
                    });
  } else {
    // With no trainer dialog to wait for, the outfit goes back to owned looks at once.
    ReinitialiseLooks();
  }
  // Sent before the increment, so the first attempt is reported as 0 and the second as 1.
  if (auto analytics = Analytics::instance()) analytics->DemoUsedClothesThatCostMoney(costMoneyTimes);
  ++costMoneyTimes;
}

std::string Layer::TotalText(int coins, int zbDollars) {
  std::string text;
  if (coins > 0) text += ZbFormat::FormatPrice(coins) + "(Coin)";
  if (coins > 0 && zbDollars > 0) text += ", ";
  if (zbDollars > 0) text += ZbFormat::FormatPrice(zbDollars) + "(Z$)";
  return text;
}

// Settles the basket while staying on the screen. The first run is turned away before any price is
// looked at, then come a basket that cannot be paid, an empty one, and the offer to buy.
void Layer::OnBuyItems() {
  if (FirstRun()) {
    ShowFirstRunNoBuying();
    return;
  }
  RecomputeBasket();
  auto dialog = TableTennisDialog::instance();
  const engine::Ref<Layer> self(this);
  const std::string total = TotalText(totalCoinsCost, totalZbDollarsCost);
  if (!CanPayBasket()) {
    if (!dialog) return;
    dialog->ShowYesNo("Not Enough Funds", "You have unbought purchases but not enough funds!\nTotal: " + total,
                      "Get funds", "Discard Look", [self](bool getFunds) {
                        PopDialog();
                        if (!self) return;
                        if (getFunds) {
                          // The outfit and basket are left as they are, so the player can come
                          // back with funds and still buy them.
                          if (menu_().pushCoinStore) menu_().pushCoinStore();
                        } else {
                          self->ReinitialiseLooks();
                        }
                      });
    return;
  }
  if (totalCoinsCost == 0 && totalZbDollarsCost == 0) return;
  if (!dialog) return;
  dialog->ShowYesNo("Buy Look", "You have unbought purchases!\nTotal: " + total, "Buy outfit", "Discard Look",
                    [self](bool buy) {
                      PopDialog();
                      if (!self) return;
                      if (!buy) {
                        self->ReinitialiseLooks();
                        return;
                      }
                      // Read before paying, because a successful PayForOutfit ends by setting the
                      // total to 0.
                      const int coins = self->totalCoinsCost;
                      if (self->PayForOutfit()) {
                        if (auto analytics = Analytics::instance())
                          analytics->MoneySpentOnClothes("C" + std::to_string(coins));
                      }
                    });
}

// Asks even when the basket is empty, since owned looks may have been changed too. Cancelling
// leaves the outfit as it is.
void Layer::OnCancelPurchases() {
  if (FirstRun()) {
    ShowFirstRunNoBuying();
    return;
  }
  auto dialog = TableTennisDialog::instance();
  if (!dialog) return;
  const engine::Ref<Layer> self(this);
  dialog->ShowYesNo("Discard Look?", "Would you like to discard this look?", "Discard", "Cancel", [self](bool discard) {
    PopDialog();
    if (self && discard) self->ReinitialiseLooks();
  });
}

// Settles the basket and then leaves. In contrast to OnBuyItems, declining also closes the screen,
// and an empty basket saves changed looks without asking.
void Layer::OnNavigateAway() {
  RecomputeBasket();
  auto dialog = TableTennisDialog::instance();
  const engine::Ref<Layer> self(this);
  if (!CanPayBasket()) {
    if (!dialog) return;
    dialog->ShowYesNo(
        "Not Enough Funds",
        "You have unbought purchases but not enough funds!\nTotal: " + TotalText(totalCoinsCost, totalZbDollarsCost),
        "Get funds", "Leave", [self](bool getFunds) {
          PopDialog();
          if (!self) return;
          if (getFunds) {
            if (menu_().pushCoinStore) menu_().pushCoinStore();
            // Returns without ExitScreen, so this screen and its outfit remain while the player
            // gets funds.
            return;
          }
          self->ReinitialiseLooks();
          self->ExitScreen();
        });
    return;
  }
  if (totalCoinsCost > 0 || totalZbDollarsCost > 0) {
    if (!dialog) return;
    dialog->ShowYesNo("Buy look?", "You have unbought purchases", "Buy outfit", "Quit", [self](bool buy) {
      PopDialog();
      if (!self) return;
      // A payment that fails is treated like a refusal: the outfit falls back to owned looks
      // before the screen closes, so unpaid looks are not kept.
      if (!buy || !self->PayForOutfit()) self->ReinitialiseLooks();
      self->ExitScreen();
    });
    return;
  }
  const Persona saved(ZbPlayerSettings::instance());
  for (const CustomisationView& view : views) {
    // Compares Look pointers, which works because both personas refer to looks of the shared
    // configuration. The first difference is enough, as one call saves the persona.
    if (saved.GetLookForType(view.setType) != myPersona.GetLookForType(view.setType)) {
      myPersona.SavePreferences();
      break;
    }
  }
  ExitScreen();
}

void Layer::OnNavigateToChangeNameAndFlag() {
  if (menu_().pushNameAndFlag) menu_().pushNameAndFlag();
}

void Layer::ExitScreen() {
  auto navigation = NavigationManager::instance();
  if (!navigation) return;
  // Tested before the flag is set below; afterwards FirstRun would be false and the hand-over
  // would be skipped.
  if (!FirstRun()) {
    navigation->Pop(false, true);
    return;
  }
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.Model().shownMainMenuTutorial = true;
  // Saved before navigating, so the character creation step does not return if the game stops
  // during the hand-over.
  settings.Save();
  const auto career = menu_().careerLayer ? menu_().careerLayer() : engine::Ref<engine::GameObject>();
  if (career) {
    navigation->ReplaceOnTop(career, false);
  } else {
    navigation->Pop(false, true);
  }
  // Comes after the replace or pop, so the name and flag screen opens over the layer the player
  // will return to.
  if (menu_().pushNameAndFlag) menu_().pushNameAndFlag();
  if (auto analytics = Analytics::instance()) analytics->DemoEnd();
}
