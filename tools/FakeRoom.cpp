/*
 * Keeps the list of players in a room and, on each arrival, hands the room to everyone inside so
 * that each can see whether a match has begun.
 */
#include "tools/FakeRoom.h"

#include "tools/MatchTestPlayer.h"

bool FakeRoom::isPlayerInside(const MatchTestPlayer& player) const {
  for (const engine::Ref<MatchTestPlayer>& inside : players) {
    if (inside.get() == &player) return true;
  }
  return false;
}

void FakeRoom::Add(const engine::Ref<MatchTestPlayer>& player) {
  if (!player) return;
  players.push_back(player);
  if (roomTransform) player->transform()->SetParent(roomTransform);
  // Goes over a copy, because SetConnected runs the players' own code and a change to the list
  // there would break the loop.
  const std::vector<engine::Ref<MatchTestPlayer>> inside = players;
  for (const engine::Ref<MatchTestPlayer>& each : inside) {
    if (each) each->SetConnected(shared_from_this());
  }
}
