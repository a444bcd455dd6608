#pragma once

// What the ball touches at the end of a stage of its flight.
enum class HitObjectTag : int {
  Table = 0,
  Floor = 1,
  Net = 2,
  None = 3,
};
