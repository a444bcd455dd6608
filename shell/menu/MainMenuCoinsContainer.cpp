#include "shell/menu/MainMenuCoinsContainer.h"

#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "engine/Time.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "screens/UITools.h"
#include "screens/dialogs/UIDialog.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

WalletManager* Wallet() { return ZbPlayerSettings::instance().walletManager(); }

}  // namespace

void MainMenuCoinsContainer::Refresh() {
  WalletManager* wallet = Wallet();
  if (wallet == nullptr) return;
  if (wallet->isNextCoinsActive()) {
    UITools::ChangeText(label, "Free $" + std::to_string(wallet->FreeCoins()) + "(Coin)");
    UITools::ChangeSprite(button, "btn-green");
  } else {
    UITools::ChangeText(label, ZbFormat::FormatTimeSpan(wallet->TimeTillNextCoinsActive()));
    UITools::ChangeSprite(button, "btn-red");
  }
}

void MainMenuCoinsContainer::OnEnable() {
  time = 0.0f;
  Refresh();
}

void MainMenuCoinsContainer::Update() {
  time += engine::Time::deltaTime();
  if (time < updateTime) return;
  time = 0.0f;
  Refresh();
}

void MainMenuCoinsContainer::OnClick() {
  WalletManager* wallet = Wallet();
  if (wallet == nullptr) return;
  if (wallet->isNextCoinsActive()) {
    wallet->CollectFreeCoins();
    Refresh();
    return;
  }
  if (auto dialog = UIDialog::instance()) {
    dialog->ShowOk(
        "Not Available",
        "Free coins available in " + ZbFormat::FormatTimeSpan(wallet->TimeTillNextCoinsActive()) + "! Return than!",
        "Ok", nullptr);
  }
}

void PlayerButtonMain::OnEnable() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  UITools::ChangeText(name, ui::ColorMarkup::Escape(settings.GetName()));
  GameConstants::instance().SetFlag(flag, settings.Model().flag);
  UITools::ChangeText(stars, settings.Level());
}
