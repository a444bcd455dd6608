#pragma once

#include "core/BehaviourSingleton.h"

// Turns the player's 0..100 volume settings into levels of the configured mixer.
class SoundManager : public BehaviourSingleton<SoundManager> {
 public:
  static constexpr int maxHumanReadable = 100;

  void SetMusicVolume(int humanReadableVal);
  void SetSfxVolume(int humanReadableVal);

  // Mixer level in decibels of a 0..100 volume on an exponential curve from minLevel to maxLevel.
  static float VolumeToLevel(int humanReadableVal, int minLevel, int maxLevel);
};
