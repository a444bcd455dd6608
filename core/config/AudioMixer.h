#pragma once

#include <map>
#include <optional>
#include <string>

// A mixer with named, exposed levels in decibels (headless: the levels are only kept).
class AudioMixer {
 public:
  std::string name;

  bool SetFloat(const std::string& parameter, float value) {
    levels_[parameter] = value;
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
