#include "shell/online/RoomSelectRules.h"

#include <vector>

#include <gtest/gtest.h>

#include "progression/economy/WalletManager.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"

namespace {

std::vector<MultiplayerRooms::RoomInfo> Rooms(std::initializer_list<int> fees) {
  std::vector<MultiplayerRooms::RoomInfo> rooms;
  for (int fee : fees) {
    MultiplayerRooms::RoomInfo room;
    room.fee = fee;
    room.room = MultiplayerRoomType::Rookie;
    rooms.push_back(room);
  }
  return rooms;
}

TEST(RoomSelectRulesTest, TheCardScrolledIntoView) {
  const auto rooms = Rooms({0, 100, 400, 600});
  struct Case {
    int balance, games, level;
    size_t card;
  } cases[] = {
      {1000, 3, 5, 2},  // 1000 is more than twice 400 but not twice 600
      {1000, 2, 5, 1},  // the third card on only after 3 games
      {1000, 3, 3, 1},  // level 3 or lower: the second card
      {50, 0, 1, 1},    // whatever the balance
      {200, 3, 9, 0},   // 200 is not more than twice 100
      {201, 3, 9, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(room_select::CardToScrollTo(rooms, c.balance, c.games, c.level), c.card)
        << c.balance << " " << c.games << " " << c.level;
  }
  EXPECT_EQ(room_select::CardToScrollTo(Rooms({5}), 0, 0, 1), 0u);
}

TEST(RoomSelectRulesTest, AClickLeadsToTheChoiceARefusalOrTheLobby) {
  MultiplayerRooms::RoomInfo room = Rooms({20}).front();
  EXPECT_EQ(room_select::Click(room, 20, 1), room_select::Entry::Lobby);
  EXPECT_EQ(room_select::Click(room, 19, 1), room_select::Entry::NotEnough);
  room.maxStarRankForEntry = 10;
  EXPECT_EQ(room_select::Click(room, 100, 11), room_select::Entry::TooGood);
  EXPECT_EQ(room_select::Click(room, 100, 10), room_select::Entry::Lobby);
  room.room = MultiplayerRoomType::Training;
  EXPECT_EQ(room_select::Click(room, 0, 11), room_select::Entry::TrainingChoice);
  EXPECT_EQ(
      room_select::TooGoodText(10, 12),
      "This room is for players with level less than 10! Your level is 12 you are a pro :) Play in the next room!");
}

class FirstVisitTest : public SavedPlayerTest {};

TEST_F(FirstVisitTest, TheGiftIsDueOnceAndTheFlagIsSavedAtOnce) {
  const int before = ZbPlayerSettings::instance().walletManager()->CurrencyCount(
      MultiplayerRooms::instance()->multiplayerCurrencyType);
  ASSERT_TRUE(room_select::TakeFirstVisit());
  room_select::PayFirstVisitGift();
  EXPECT_FALSE(room_select::TakeFirstVisit());
  EXPECT_TRUE(ZbPlayerSettings::instance().Model().multiplayerTutorialShown);
  EXPECT_EQ(ZbPlayerSettings::instance().walletManager()->CurrencyCount(
                MultiplayerRooms::instance()->multiplayerCurrencyType),
            before + room_select::kFirstVisitGift);
  ZbPlayerSettings::ResetInstance();  // read again from the saved file
  EXPECT_FALSE(room_select::TakeFirstVisit());
}

}  // namespace
