#pragma once

// How a match player is created and shown.
enum class PlayerType {
  racket = 0,
  avatar = 1,
};
