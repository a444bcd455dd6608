#pragma once

#include "engine/Random.h"

class RandomEx {
 public:
  // -1 or +1 with even odds.
  static int Sign() { return engine::Random::value() < 0.5f ? -1 : 1; }
};
