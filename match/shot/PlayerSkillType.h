#pragma once

// The skills a player's strokes draw on. Stored in authored data by number: the numbering is fixed.
enum class PlayerSkillType : int {
  Attack = 0,
  Defence = 1,
  Racket = 2,
  Speed = 3,
  Topspin = 4,
  Backspin = 5,
  Serve = 6
};
