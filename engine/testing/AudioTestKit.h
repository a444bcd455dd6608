#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {
class OpenAlBackend;
}

namespace engine::testing {

// Writes a mono 16-bit WAV file of samples (-1 to 1) at the rate, making its folder.
void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);
// n samples of a sine of the frequency and amplitude at the rate.
std::vector<float> Sine(float frequency, float amplitude, int n, int sampleRate);

// The mix of stereo floats that a stretch of frames rendered.
struct StereoChunk {
  std::vector<float> left;
  std::vector<float> right;
  // Root mean square of both channels together, and the largest magnitude.
  float Rms() const;
  float Peak() const;
};

// The engine's audio on OpenAL Soft's loopback device for a test's lifetime (the null backend
// back afterwards): each Step is one frame as the game's main loop runs it (Runtime::Step, then
// Audio::Update), followed by the mix of that frame's time rendered into a chunk.
class LoopbackAudio {
 public:
  static constexpr int kSampleRate = 48000;
  // Fails the test (and leaves backend() null) when the device cannot be opened.
  LoopbackAudio();
  ~LoopbackAudio();
  LoopbackAudio(const LoopbackAudio&) = delete;
  LoopbackAudio& operator=(const LoopbackAudio&) = delete;

  OpenAlBackend* backend() const { return backend_; }
  // One frame and its mix.
  const StereoChunk& Step();
  // Mixes frames of sound without a frame of the game.
  StereoChunk Render(int frames);
  const std::vector<StereoChunk>& chunks() const { return chunks_; }

 private:
  OpenAlBackend* backend_ = nullptr;
  std::vector<StereoChunk> chunks_;
  std::vector<float> buffer_;
};

// A backend that records what it is asked, for tests of the sources and the mixer.
class RecordingAudioBackend : public AudioBackend {
 public:
  struct Started {
    VoiceId id;
    VoiceStart start;
    std::string clip;
    bool stopped = false;
    float gain = 0.0f;
    float pitch = 1.0f;
    Vector3 position;
    int updates = 0;
  };
  std::vector<Started> voices;
  std::vector<ListenerPose> listenerPoses;
  float groupGains[kAudioGroupCount] = {1.0f, 1.0f};
  int endFrames = 0;

  std::string_view name() const override { return "recording"; }
  bool needsSamples() const override { return true; }
  VoiceId Start(const VoiceStart& start) override;
  void Update(VoiceId voice, float gain, float pitch, Vector3 position) override;
  void Stop(VoiceId voice) override;
  void SetListener(const ListenerPose& pose) override { listenerPoses.push_back(pose); }
  void SetGroupGain(AudioGroup group, float gain) override { groupGains[static_cast<int>(group)] = gain; }
  void EndFrame() override { ++endFrames; }
  Started* Find(VoiceId voice);
};

}  // namespace engine::testing
