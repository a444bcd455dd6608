#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A sound read from a WAV or Ogg file: its length and, when asked, its samples (16-bit,
// interleaved by channel).
struct AudioClip {
  std::string name;
  int sampleRate = 0;
  int channels = 0;
  int64_t frames = 0;
  std::vector<int16_t> samples;  // empty when only the length was read
  // The backend's handle of the uploaded samples (0 none); the backend that set it clears it.
  mutable uint32_t backendHandle = 0;

  // Seconds at pitch 1.
  double length() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// Reads the file through libsndfile: its header only, or its samples too when withSamples.
// Nothing with the reason in error when it cannot be opened or read, or holds no sound.
std::optional<AudioClip> ReadAudioClip(const std::string& path, bool withSamples, std::string& error);

}  // namespace engine
