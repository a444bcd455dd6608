#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"

// A mixer with named, exposed levels in decibels. "musicVol" is the level of the engine's music
// group and "sfxVol" that of its effects group; other names are only kept.
class AudioMixer {
 public:
  std::string name;

  bool SetFloat(const std::string& parameter, float value) {
    levels_[parameter] = value;
    if (parameter == "musicVol") engine::Audio::SetGroupLevel(engine::AudioGroup::Music, value);
    if (parameter == "sfxVol") engine::Audio::SetGroupLevel(engine::AudioGroup::Effects, value);
    return true;
  }
  std::optional<float> GetFloat(const std::string& parameter) const {
    auto it = levels_.find(parameter);
    if (it == levels_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, float> levels_;
};
