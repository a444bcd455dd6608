#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"

class MatchTestPlayer;

// One room of the matchmaking simulator's imitation room service: the skill value c0 of the
// player who opened it and the players inside.
class FakeRoom : public std::enable_shared_from_this<FakeRoom> {
 public:
  float c0 = 0;
  std::string name;  // the opener's name followed by "-Room"
  std::vector<engine::Ref<MatchTestPlayer>> players;
  engine::Ref<engine::Transform> roomTransform;

  // More than one player inside.
  bool isInMatch() const { return players.size() > 1; }
  bool isPlayerInside(const MatchTestPlayer& player) const;
  // Puts the player inside (under the room's object) and tells every player of the room.
  void Add(const engine::Ref<MatchTestPlayer>& player);
};
