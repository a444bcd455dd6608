#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <memory>

namespace engine {
namespace {

struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

std::optional<AudioClip> ReadAudioClip(const std::string& path, bool withSamples, std::string& error) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    error = sf_strerror(nullptr);
    return std::nullopt;
  }
  // A clip longer than ten minutes or of more than two channels is no clip of this game.
  constexpr sf_count_t kMaxFrames = sf_count_t{48000} * 600;
  if (info.frames <= 0 || info.samplerate <= 0 || info.channels < 1 || info.channels > 2 || info.frames > kMaxFrames) {
    error = "not a mono or stereo sound of up to ten minutes (" + std::to_string(info.frames) + " frames, " +
            std::to_string(info.channels) + " channels, " + std::to_string(info.samplerate) + " Hz)";
    return std::nullopt;
  }
  AudioClip clip;
  clip.sampleRate = info.samplerate;
  clip.channels = info.channels;
  clip.frames = info.frames;
  if (withSamples) {
    clip.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_short(file.get(), clip.samples.data(), info.frames);
    if (read <= 0) {
      error = std::string("its samples cannot be read: ") + sf_strerror(file.get());
      return std::nullopt;
    }
    // A header that promises more than the file holds: keep what was read.
    clip.frames = read;
    clip.samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
  }
  return clip;
}

}  // namespace engine
