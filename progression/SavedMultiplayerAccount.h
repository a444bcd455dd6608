#pragma once

#include "multiplayer/lobby/MultiplayerRooms.h"

// The online rooms' account on the saved player: the wallet, the online win and loss counts and
// the rating of ZbPlayerSettings, each change saved at once.
class SavedMultiplayerAccount : public MultiplayerRooms::Account {
 public:
  int Balance(CurrencyType type) override;
  void TakeFee(int fee, CurrencyType type) override;
  void PayPrize(int prize, CurrencyType type) override;
  void CountStartedMatch() override;
  void CountWin() override;
  float Rating() override;
  float RatingCap() override;
  void UpdateRating(float score, float opponentRating) override;
  void UpdateRatingFrom(float rating, float score, float opponentRating) override;
  void SetRating(float rating) override;
};
