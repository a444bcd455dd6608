#pragma once

#include <AL/alc.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The desktop backend on OpenAL Soft: the default output device (the window's run), or a loopback
// device (ALC_SOFT_loopback) that renders the mix into buffers on demand, with no sound card (the
// tests and benchmarks). A fixed pool of voices (sources) is made at the start, so starting a
// sound allocates nothing once each clip's samples are uploaded (at the clip's first play).
// A voice keeps the buffer it last played while it can (OpenAL allocates on each attachment), and
// OpenAL hears of a voice's gain, pitch or position (or the listener's pose) only when it changes.
// Engine positions are left-handed (z forward); OpenAL's are right-handed, so z is mirrored on
// the way in. Clips of one channel are heard from their source's position; two-channel clips
// play flat.
class OpenAlBackend final : public AudioBackend {
 public:
  static constexpr int kVoices = 64;

  // Null, with the reason in error, when no device opens.
  static std::unique_ptr<OpenAlBackend> OpenDevice(std::string& error);
  // A loopback device mixing stereo floats at the rate, without HRTF or limiter (so the mix is
  // the plain sum of its voices).
  static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate, std::string& error);
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  std::string_view name() const override { return loopback_ ? "openal-loopback" : "openal"; }
  const std::string& deviceName() const { return deviceName_; }
  int sampleRate() const { return sampleRate_; }
  bool needsSamples() const override { return true; }
  VoiceId Start(const VoiceStart& start) override;
  void Update(VoiceId voice, float gain, float pitch, Vector3 position) override;
  void Stop(VoiceId voice) override;
  void SetListener(const ListenerPose& pose) override;
  void SetGroupGain(AudioGroup group, float gain) override;
  void ForgetClips() override;
  // A frame's updates reach the mix together (AL_SOFT_deferred_updates when OpenAL has it).
  void BeginFrame() override;
  void EndFrame() override;

  // Loopback only: mixes the next frames into interleaved stereo (left, right) floats. False on
  // a device that plays to a sound card.
  bool Render(float* stereo, int frames);

  // A voice as OpenAL holds it (for tests): its clip, group, whether it sounds, its gain with the
  // group's, its pitch, the clip's frames played so far and its position in engine terms.
  struct VoiceState {
    const AudioClip* clip = nullptr;
    AudioGroup group = AudioGroup::Effects;
    bool playing = false;
    bool spatial = false;
    float gain = 0.0f;
    float pitch = 1.0f;
    int sampleOffset = 0;
    Vector3 position;
  };
  std::optional<VoiceState> StateOf(VoiceId voice) const;
  // Every voice that sounds now.
  std::vector<VoiceState> PlayingVoices() const;

 private:
  struct Voice {
    unsigned source = 0;
    uint32_t generation = 1;
    uint64_t startOrder = 0;
    const AudioClip* clip = nullptr;
    AudioGroup group = AudioGroup::Effects;
    float gain = 0.0f;  // without the group's
    float pitch = 1.0f;
    Vector3 position;
    bool spatial = false;
    unsigned attached = 0;  // the buffer the source holds
    // What OpenAL holds of the source, so that a start sets only what differs.
    bool set = false;
    bool loop = false;
    float alGain = 0.0f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
  };
  OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback, int sampleRate);
  static std::unique_ptr<OpenAlBackend> Make(ALCdevice* device, const int* attributes, bool loopback,
                                             std::string& error);
  // The voice for a new sound of the buffer.
  Voice& Choose(unsigned buffer);
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  bool Sounding(const Voice& voice) const;
  unsigned BufferOf(const AudioClip& clip);
  void ApplyGain(Voice& voice);
  VoiceState StateOf(const Voice& voice) const;

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool loopback_ = false;
  int sampleRate_ = 0;
  std::string deviceName_;
  std::array<Voice, kVoices> voices_{};
  std::vector<unsigned> buffers_;
  std::vector<const AudioClip*> bufferClips_;
  std::array<float, kAudioGroupCount> groupGains_{1.0f, 1.0f};
  std::optional<ListenerPose> listener_;  // the pose last given to OpenAL
  uint64_t starts_ = 0;
  bool deferredUpdates_ = false;
};

}  // namespace engine
