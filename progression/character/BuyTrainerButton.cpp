/*
 * Sells the trainer through a confirmation dialog and shows either the price or the hired state.
 * Init picks the state from the inventory, so ownership is not kept in the button itself. A click
 * leads through OnClick to a yes/no question, whose answer arrives in OnBuy; there the funds are
 * checked, the item recorded and the money taken, in that order. Afterwards the training layer and
 * the button are refreshed, either when the spending animation calls back or at once.
 */
#include "progression/character/BuyTrainerButton.h"

#include "engine/Log.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/SkillTrainingLayer.h"
#include "progression/economy/HeaderNavigation.h"
#include "progression/economy/TableTennisCoinController.h"
#include "progression/economy/WalletManager.h"
#include "progression/store/PlayerInventory.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Widget.h"

engine::Ref<BuyTrainerButton> BuyTrainerButton::Build(const engine::Ref<engine::GameObject>& parent,
                                                      const std::string& name, engine::Vector3 position) {
  auto go = UITools::Child(parent, name, position);
  auto button = go->AddComponent<BuyTrainerButton>();
  button->hired = UITools::Child(go, "Hired");
  auto hiredLabel = UITools::Child(button->hired, "Label")->AddComponent<ui::Label>();
  hiredLabel->SetDimensions(400, 50);
  hiredLabel->SetText("Trainer hired");
  button->available = UITools::Child(go, "Available");
  button->priceLabel = UITools::Child(button->available, "Price")->AddComponent<ui::Label>();
  button->priceLabel->SetDimensions(400, 50);
  engine::Ref<BuyTrainerButton> weak = button;
  go->AddComponent<ui::Collider>();
  // Collider and button sit on the root object and not under "Available", so clicks still arrive
  // once the trainer is hired.
  go->AddComponent<ui::Button>()->onClick.push_back([weak] {
    if (weak) weak->OnClick();
  });
  return button;
}

// Can be called again at any time to bring the display in line with the inventory; OnEnable and
// the end of a purchase do so.
void BuyTrainerButton::Init() {
  if (PlayerInventory::instance().isOwned(PlayerInventory::Item::Trainer)) {
    ShowHired();
  } else {
    ShowAvailable();
  }
}

void BuyTrainerButton::ShowHired() {
  UITools::SetActive(hired, true);
  UITools::SetActive(available, false);
}

void BuyTrainerButton::ShowAvailable() {
  UITools::SetActive(hired, false);
  UITools::SetActive(available, true);
  // Written on each switch to this state, so a changed cost shows up; 20 gives "20 (Cash)".
  UITools::ChangeText(priceLabel, std::to_string(cost) + " (Cash)");
}

void BuyTrainerButton::OnClick() {
  // Keeps an already owned trainer from being offered again.
  if (PlayerInventory::instance().isOwned(PlayerInventory::Item::Trainer)) return;
  const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance();
  if (!dialog) return;
  engine::Ref<BuyTrainerButton> self(this);
  dialog->ShowYesNo("Hire Trainer",
                    "[FFFF00]Double[-] improvement % of all trainings? 30% = 60% Improvement with a Trainer!",
                    "Hire " + std::to_string(cost) + " (Cash)", "No", [self](bool success) {
                      // The answer comes later, so the callback tests its Ref before using the
                      // button.
                      if (self) self->OnBuy(success);
                    });
}

void BuyTrainerButton::OnBuy(bool success) {
  // Pops on yes and no alike, and before the code below can open another dialog, which a later pop
  // could close instead.
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(false, true);
  if (!success) return;
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  // A missing wallet is treated like one with too little money. This check precedes the recording,
  // so a player who cannot pay does not receive the item.
  if (!wallet || !wallet->CanBuyItemWithPrice(cost, CurrencyType::zbdollars)) {
    TableTennisDialog::ShowNotEnoughCoins(cost, CurrencyType::zbdollars);
    return;
  }
  // Recorded before the money goes: an inventory that cannot be written charges nothing.
  if (!PlayerInventory::instance().buyItem(PlayerInventory::Item::Trainer, false)) {
    engine::Log::Error("Cannot record the trainer; nothing is bought");
    if (const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance())
      dialog->ShowOk("Purchase failed", "The trainer could not be saved. Nothing was charged.", "Ok", nullptr);
    return;
  }
  wallet->BuyItem(cost, CurrencyType::zbdollars);
  engine::Ref<BuyTrainerButton> self(this);
  // Init on the layer with its own skill type rebuilds it for the same skill, now with the trainer
  // owned; Init on the button switches it to the hired state.
  const auto done = [self] {
    if (!self) return;
    if (self->trainingLayer) self->trainingLayer->Init(self->trainingLayer->skillType);
    self->Init();
  };
  const engine::Ref<TableTennisCoinController> counter =
      HeaderNavigation::CoinControlForCurrency(CurrencyType::zbdollars);
  // The animation runs only on a visible counter. In the other case the refresh has to be called
  // directly, or the button would go on showing the price.
  if (counter && counter->gameObject()->activeInHierarchy()) {
    counter->AnimateSpendMoney(gameObject()->GetComponent<ui::Widget>(), cost, done);
  } else {
    done();
  }
  // Reached only after a completed purchase; it does not wait for the animation.
  if (const auto analytics = Analytics::instance()) analytics->MoneySpentOnTrainer();
}
