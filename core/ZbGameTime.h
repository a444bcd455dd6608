#pragma once

// Game time: the engine's frame step scaled once more by the game's own time scale, which never
// goes below minTimescale. A rally never advances more than the game time of one frame at
// slowestFrameRate per frame: the ball, the strokes, the players' moves and the racket-only
// computer all step by cappedDeltaTime(), so on a slow device they slow down together and a
// stroke still meets the ball where it is.
class ZbGameTime {
 public:
  static constexpr float minTimescale = 0.02f;
  static constexpr float slowestFrameRate = 24.0f;

  static float gameTimescale() { return _gameTimescale; }
  // Values below minTimescale (0 and negatives too) store minTimescale.
  static void SetGameTimescale(float value) { _gameTimescale = value < minTimescale ? minTimescale : value; }
  // The engine's scaled frame step times the game time scale.
  static float deltaTime();
  // deltaTime(), at most the game time of one frame at slowestFrameRate (the engine's time scale
  // x the game time scale / slowestFrameRate); deltaTime() itself at that frame rate or faster.
  static float cappedDeltaTime();
  // cappedDeltaTime() / deltaTime(): exactly 1 at slowestFrameRate or faster (and while no time
  // passes), below 1 on slower frames. Code that steps by the engine's frame step multiplies by it.
  static float frameShare();

 private:
  static inline float _gameTimescale = 1.0f;
};
