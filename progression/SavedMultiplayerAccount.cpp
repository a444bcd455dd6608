#include "progression/SavedMultiplayerAccount.h"

#include <algorithm>

#include "core/config/ConfigBase.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"

int SavedMultiplayerAccount::Balance(CurrencyType type) {
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  return wallet != nullptr ? wallet->CurrencyCount(type) : 0;
}

void SavedMultiplayerAccount::TakeFee(int fee, CurrencyType type) {
  if (WalletManager* wallet = ZbPlayerSettings::instance().walletManager()) wallet->BuyItem(fee, type);
}

void SavedMultiplayerAccount::PayPrize(int prize, CurrencyType type) {
  if (WalletManager* wallet = ZbPlayerSettings::instance().walletManager()) wallet->AddCurrency(type, prize);
}

void SavedMultiplayerAccount::CountStartedMatch() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  PlayerModel& model = settings.Model();
  model.multiplayerLoses = std::max(model.multiplayerLoses, 0) + 1;
  settings.Save();
}

void SavedMultiplayerAccount::CountWin() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  PlayerModel& model = settings.Model();
  model.multiplayerWins = std::max(model.multiplayerWins, 0) + 1;
  model.multiplayerLoses = std::max(model.multiplayerLoses - 1, 0);
  settings.Save();
}

float SavedMultiplayerAccount::Rating() { return ZbPlayerSettings::instance().GetEloRating(); }

float SavedMultiplayerAccount::RatingCap() { return static_cast<float>(ConfigBase::instance().eloCap); }

void SavedMultiplayerAccount::UpdateRating(float score, float opponentRating) {
  ZbPlayerSettings::instance().UpdateEloRating(score, opponentRating);
}

void SavedMultiplayerAccount::UpdateRatingFrom(float rating, float score, float opponentRating) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.Model().eloRating = rating;
  settings.UpdateEloRating(score, opponentRating);
}

void SavedMultiplayerAccount::SetRating(float rating) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.Model().eloRating = rating;
  settings.Save();
}
