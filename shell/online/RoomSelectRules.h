#pragma once

#include <string>
#include <vector>

#include "multiplayer/lobby/MultiplayerRooms.h"

// The room select screen's rules: the card scrolled into view, the first visit's gift and what a
// card's click leads to.
namespace room_select {

constexpr int kFirstVisitGift = 150;

// The card to scroll to: the first, replaced by each later card whose fee the balance covers more
// than twice over and is higher than the one taken (from the third card on only after 3 online
// games); a player of level 3 or lower gets the second card.
size_t CardToScrollTo(const std::vector<MultiplayerRooms::RoomInfo>& rooms, int balance, int gamesPlayed, int level);

enum class Entry { TrainingChoice, TooGood, NotEnough, Lobby };
Entry Click(const MultiplayerRooms::RoomInfo& room, int balance, int level);
std::string TooGoodText(int maxStarRankForEntry, int level);
std::string FirstVisitText();

// The first visit: sets and saves the flag and answers true once, when the gift is due.
bool TakeFirstVisit();
// Adds the gift in the multiplayer currency (when the first-visit dialog closes).
void PayFirstVisitGift();

}  // namespace room_select
