#include "shell/online/RoomSelectRules.h"

#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"

namespace room_select {

size_t CardToScrollTo(const std::vector<MultiplayerRooms::RoomInfo>& rooms, int balance, int gamesPlayed, int level) {
  size_t chosen = 0;
  for (size_t i = 1; i < rooms.size(); ++i) {
    if (i >= 2 && gamesPlayed < 3) break;
    const int fee = rooms[i].fee;
    if (balance > 2 * fee && fee > rooms[chosen].fee) chosen = i;
  }
  if (level <= 3 && rooms.size() > 1) chosen = 1;
  return chosen;
}

Entry Click(const MultiplayerRooms::RoomInfo& room, int balance, int level) {
  if (room.room == MultiplayerRoomType::Training) return Entry::TrainingChoice;
  if (room.maxStarRankForEntry > 0 && level > room.maxStarRankForEntry) return Entry::TooGood;
  if (balance < room.fee) return Entry::NotEnough;
  return Entry::Lobby;
}

std::string TooGoodText(int maxStarRankForEntry, int level) {
  return "This room is for players with level less than " + std::to_string(maxStarRankForEntry) + "! Your level is " +
         std::to_string(level) + " you are a pro :) Play in the next room!";
}

std::string FirstVisitText() {
  return "Compeate in online ranked matches for great weekly prizes! Here is a " + std::to_string(kFirstVisitGift) +
         " tokens to get you started!";
}

bool TakeFirstVisit() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  if (settings.Model().multiplayerTutorialShown) return false;
  settings.Model().multiplayerTutorialShown = true;
  settings.Save();
  return true;
}

void PayFirstVisitGift() {
  const auto rooms = MultiplayerRooms::instance();
  if (WalletManager* wallet = ZbPlayerSettings::instance().walletManager()) {
    wallet->AddCurrency(rooms ? rooms->multiplayerCurrencyType : CurrencyType::coins, kFirstVisitGift);
  }
}

}  // namespace room_select
