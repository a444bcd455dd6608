#pragma once

// The stand-alone gyro pair in one process, a developer's scene ("GyroPairDemo"): the phone's
// link sends its own attitude from a camera that `GyroControllerControl` turns, over a connection
// to the game's link on loopback, where `GyroControllerDisplay` turns a racket with the samples.
// Both show their debug panels.
class GyroPairScene {
 public:
  static constexpr const char* kSceneName = "GyroPairDemo";

  static void Build();
};
