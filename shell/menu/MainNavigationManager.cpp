#include "shell/menu/MainNavigationManager.h"

#include <memory>
#include <vector>

#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "social/profile/PlayerSettingsLayer.h"

void MainNavigationManager::OnLoadingOver() {
  std::vector<engine::Ref<engine::GameObject>> layers{startLayer};
  if (MenuParameters::InitParameters()->multiplayerPush()) layers.push_back(multiplayerRoomSelect);
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  if (WalletManager* wallet = player.walletManager(); wallet != nullptr && wallet->isDailyCoinsActive()) {
    layers.push_back(dailyPrize);
  }
  if (settings && (!player.Model().name || player.Model().name->empty())) {
    settings->ShowFirstTime();
    layers.push_back(settings->gameObject());
  }
  PushLayers(layers, true);
  MenuParameters::InitParameters(std::make_shared<MenuParameters::MenuParams>());
  loadingOver = true;
}
