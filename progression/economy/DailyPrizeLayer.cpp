#include "progression/economy/DailyPrizeLayer.h"

#include "core/ZbFormat.h"
#include "platform/Ads.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/UIDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

namespace {

using screen_parts::AddLabel;
using screen_parts::AddSprite;

}  // namespace

engine::Ref<DailyPrizeLayer> DailyPrizeLayer::Build(const engine::Ref<engine::GameObject>& parent,
                                                    const std::string& name) {
  auto go = UITools::Child(parent, name);
  go->SetActive(false);
  go->AddComponent<ui::Panel>();
  auto layer = go->AddComponent<DailyPrizeLayer>();
  AddSprite(go, "Background", "menu-background", {960, 540, 0}, 1920, 1080, 0);
  AddLabel(go, "Title", "", {960, 1000, 0}, 1)->SetText("Daily prize");
  layer->coinSprite = AddSprite(go, "Coin", "daily-prize-1", {960, 640, 0}, 200, 200, 2);
  layer->coinLabel = AddLabel(go, "Coins", "", {960, 480, 0}, 3);
  layer->tomorrowCoins = AddLabel(go, "Tomorrow", "", {960, 380, 0}, 3);
  layer->button = AddSprite(go, "Collect", "btn-green", {960, 220, 0}, 420, 110, 10);
  layer->button->gameObject()->AddComponent<ui::Collider>();
  const engine::Ref<DailyPrizeLayer> self = layer;
  layer->button->gameObject()->AddComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->OnClick();
  });
  layer->collectText = AddLabel(layer->button->gameObject(), "Caption", "", {}, 11, {380, 44});
  layer->collectText->overflowMethod = ui::Label::Overflow::ShrinkContent;
  layer->particles = UITools::Child(go, "Particles", {960, 640, 0});
  return layer;
}

void DailyPrizeLayer::OnEnable() {
  Ads::instance().hideBanner(true);
  UpdateView();
  UITools::SetActive(particles, true);
}

void DailyPrizeLayer::OnDisable() {
  Ads::instance().hideBanner(false);
  UITools::SetActive(particles, false);
}

void DailyPrizeLayer::UpdateView() {
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (wallet == nullptr) return;
  const bool due = wallet->isDailyCoinsActive();
  UITools::ChangeSprite(button, due ? "btn-green" : "btn-red");
  UITools::ChangeText(collectText, due ? std::string("Click to collect")
                                       : "Active in " + ZbFormat::FormatTimeSpan(wallet->TimeTillDailyCoinsActive()));
  const WalletManager::Prize current = wallet->CurrentPrize();
  UITools::ChangeSprite(coinSprite, current.spriteName);
  UITools::ChangeText(coinLabel, "$" + ZbFormat::FormatWinnings(current.prize, 1000000, 1000));
  UITools::ChangeText(tomorrowCoins, "$" + ZbFormat::FormatWinnings(wallet->NextPrize().prize, 1000000, 1000));
}

void DailyPrizeLayer::OnClick() {
  const engine::Ref<NavigationManager> navigation = NavigationManager::instance();
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (wallet == nullptr || !wallet->isDailyCoinsActive()) {
    if (navigation) navigation->Pop(false, true);
    return;
  }
  wallet->CollectDailyCoins();
  const std::string won = coinLabel ? coinLabel->text() : std::string();
  const std::string tomorrow = tomorrowCoins ? tomorrowCoins->text() : std::string();
  const engine::Ref<UIDialog> dialog = UIDialog::instance();
  if (!dialog) {
    if (navigation) navigation->Pop(false, true);
    return;
  }
  dialog->ShowOk("Won " + won, "You won " + won + "! Return tomorrow for " + tomorrow + "!", "Ok", [](bool) {
    if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) nav->PopMultiple(2, true);
  });
}
