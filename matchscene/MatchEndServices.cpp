/*
 * Connects the end of a match to the saved player and the app's services by forwarding each call
 * to the singleton or seam that owns the data. Scene loads, the level asset, analytics and the
 * wallet are optional, and without them a call does nothing or gives zero.
 */
#include "matchscene/MatchEndServices.h"

#include "core/CurrencyType.h"
#include "core/Seam.h"
#include "platform/Analytics.h"
#include "platform/GameNetwork.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/LevelSystem.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"

void MatchEndServices::LoadMain() {
  // Both the seam and its single loader may be empty, so both are tested.
  if (const SceneLoaders* load = Seam<SceneLoaders>::Find(); load && load->menu) load->menu();
}

void MatchEndServices::LoadMultiplayerMenu() {
  if (const SceneLoaders* load = Seam<SceneLoaders>::Find(); load && load->multiplayerMenu) load->multiplayerMenu();
}

void MatchEndServices::ReloadMatch() {
  if (const SceneLoaders* load = Seam<SceneLoaders>::Find(); load && load->reloadMatch) load->reloadMatch();
}

int MatchEndServices::xpPerMatch() {
  const auto levels = LevelSystem::instance();
  return levels ? levels->xpPerMatch : 0;
}

int MatchEndServices::levelIndex() { return ZbPlayerSettings::instance().Level(); }

float MatchEndServices::levelProgress() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  // Index and progress in one number let levels be compared: from 0.67 to 1.5 is a rise, though
  // the progress alone falls to 0.5.
  return static_cast<float>(settings.Level()) + settings.LevelProgress();
}

std::string MatchEndServices::levelName() { return ZbPlayerSettings::instance().LevelName(); }

void MatchEndServices::ReportNewLevel(int levelIndex) {
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) analytics->PlayerReachedNewLevel(levelIndex);
}

void MatchEndServices::ReportScore() {
  GameNetwork::instance().reportScore(ZbPlayerSettings::instance().Model().score);
}

void MatchEndServices::AddCoins(int amount) {
  // Without a wallet the coins are dropped without a message.
  if (WalletManager* wallet = ZbPlayerSettings::instance().walletManager()) {
    wallet->AddCurrency(CurrencyType::coins, amount);
  }
}

bool MatchEndServices::hasShownTrainingTutorial() {
  // A different flag from the one MarkTutorialShown sets.
  return ZbPlayerSettings::instance().Model().hasShownTrainingTutorial;
}

void MatchEndServices::MarkTutorialShown() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.Model().shownTutorial = true;
  // The flag is set in memory first; saving is what keeps it for the next start.
  settings.Save();
}
