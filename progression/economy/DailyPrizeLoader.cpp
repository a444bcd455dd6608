#include "progression/economy/DailyPrizeLoader.h"

#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "screens/navigation/NavigationManager.h"

bool DailyPrizeLoader::Recheck() {
  const engine::Ref<NavigationManager> navigation = NavigationManager::instance();
  if (!navigation || !dailyPrize || !navigation->loadingOver) return false;
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (wallet == nullptr || !wallet->isDailyCoinsActive()) return false;
  if (navigation->ContainsLayer(dailyPrize)) return false;
  navigation->Push(dailyPrize, false, true);
  return true;
}

void DailyPrizeLoader::OnApplicationPause(bool paused) {
  if (paused) return;
  engine::Log::Info("!!!Checking application pause");
  Recheck();
}
