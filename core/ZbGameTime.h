#pragma once

// Game time: the engine's frame step scaled once more by the game's own time scale, which never
// goes below minTimescale. The ball, the players and their plans advance by deltaTime().
class ZbGameTime {
 public:
  static constexpr float minTimescale = 0.02f;

  static float gameTimescale() { return _gameTimescale; }
  // Values below minTimescale (0 and negatives too) store minTimescale.
  static void SetGameTimescale(float value) { _gameTimescale = value < minTimescale ? minTimescale : value; }
  // The engine's scaled frame step times the game time scale.
  static float deltaTime();

 private:
  static inline float _gameTimescale = 1.0f;
};
