#include "core/config/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"

namespace {

void SetLevel(const char* parameter, const char* logName, int volume) {
  ConfigBase& config = ConfigBase::instance();
  const float level = SoundManager::VolumeToLevel(volume, config.minAudioVal, config.maxAudioVal);
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(level));
  engine::Log::Info(std::string(logName) + ": " + text);
  config.masterMixer.SetFloat(parameter, level);
}

}  // namespace

float SoundManager::VolumeToLevel(int humanReadableVal, int minLevel, int maxLevel) {
  const int v = std::clamp(humanReadableVal, 0, maxHumanReadable);
  const float x = static_cast<float>(v) / static_cast<float>(maxHumanReadable);
  // 1.7182817 stands for e - 1: volume 0 gives minLevel, 100 gives maxLevel.
  return (std::exp(x) - 1.0f) * static_cast<float>(maxLevel - minLevel) / 1.7182817f + static_cast<float>(minLevel);
}

void SoundManager::SetMusicVolume(int humanReadableVal) { SetLevel("musicVol", "actualMusicVol", humanReadableVal); }

void SoundManager::SetSfxVolume(int humanReadableVal) { SetLevel("sfxVol", "actualSfxVol", humanReadableVal); }
