#pragma once

// The online room tiers; the member names are part of the lobby names.
enum class MultiplayerRoomType {
  PeeWee = 0,
  Rookie = 1,
  Pro = 2,
  AllStar = 3,
  Legend = 4,
  King = 5,
  Wizard = 6,
  Warrior = 7,
  Ninja = 8,
  Training = 9,
};
