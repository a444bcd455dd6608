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
// OpenAL hears of a voice's gain, pitch or position (or the listener's pose) only when it changes
// by more than an ear tells apart (see the thresholds in the source); a voice is asked whether it
// still sounds only once its clip should have ended by the device's clock.
// Engine positions are left-handed (z forward); OpenAL's are right-handed, so z is mirrored on
// the way in. Clips of one channel are heard from their source's position; two-channel clips
// play flat.
class OpenAlBackend final : public AudioBackend {
 public:
  static constexpr int kVoices = 64;
  // Changes an ear does not tell apart, which OpenAL is not told of: a source moved by less than
  // 1 % of its distance from the listener (under 0.1 dB and half a degree), a gain within 3 %
  // (0.26 dB; silence always goes through), a pitch within 0.1 % (under 2 cents), the listener
  // moved by under 2 cm or turned by under half a degree. Each is measured from what OpenAL
  // holds, so slow drifts still reach it. A start sets its values exactly.
  static constexpr float kPositionShare = 0.01f;
  static constexpr float kMinPositionStep = 0.001f;
  static constexpr float kGainShare = 0.03f;
  static constexpr float kPitchShare = 0.001f;
  static constexpr float kListenerStep = 0.02f;
  static constexpr float kListenerTurn = 0.01f;  // a unit direction's change, about half a degree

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
  void Prepare(const AudioClip& clip) override;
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
    // When the device's clock (ns) passes this, the voice may have ended (a loop never does).
    int64_t endsAt = 0;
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
  Voice& Choose(unsigned buffer, int64_t now);
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  bool Sounding(const Voice& voice) const;
  // The device's mixed time in ns (0 without ALC_SOFT_device_clock, so every voice is asked).
  int64_t DeviceClock() const;
  // The first OpenAL change of a frame holds the frame's changes back until EndFrame.
  void Deferring();
  void SendPosition(Voice& voice, Vector3 position);
  unsigned BufferOf(const AudioClip& clip);
  // Exact: sends any change; else only one past the gain threshold.
  void ApplyGain(Voice& voice, bool exact);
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
  bool deviceClock_ = false;
  bool inFrame_ = false;
  bool deferring_ = false;
};

}  // namespace engine
