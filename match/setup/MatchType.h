#pragma once

// The kind of a match; picks the game type and the controller.
enum class MatchType {
  SinglePlayer = 0,
  MultiPlayer = 1,
  PassAndPlay = 2,
  Tutorial = 3,
  HitTargets = 4,
  ReturnBalls = 5,
};
