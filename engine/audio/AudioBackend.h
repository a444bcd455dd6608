#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {

struct AudioClip;

// The groups of the audio mixer a source plays through; each has its own level.
enum class AudioGroup : uint8_t { Effects, Music };
inline constexpr int kAudioGroupCount = 2;

// One sound a backend plays; an id whose voice has ended or been taken for another sound is
// ignored by every call.
struct VoiceId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no voice
  explicit operator bool() const { return generation != 0; }
  bool operator==(const VoiceId&) const = default;
};

// What a voice starts with. Gains are linear; the backend multiplies the group's gain in.
struct VoiceStart {
  const AudioClip* clip = nullptr;
  AudioGroup group = AudioGroup::Effects;
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  // Heard from its position, fading with distance beyond minDistance (the gain falls as
  // minDistance / distance, no further past maxDistance); otherwise heard flat, as music is.
  bool spatial = false;
  Vector3 position;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
};

// Where the scene is heard from: a world position and the listener's forward and up directions.
struct ListenerPose {
  Vector3 position;
  Vector3 forward{0.0f, 0.0f, 1.0f};
  Vector3 up{0.0f, 1.0f, 0.0f};
};

// Where the sounds go: the null backend (headless runs and tests, the default) or the desktop
// backend on OpenAL Soft (a device, or a loopback device rendering into buffers). Main thread
// only. Which sources play and for how long is the engine's own business (Audio, AudioSource):
// a backend only renders, so the game plays the same on every backend.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  // Whether clips must hold their samples (a backend that plays nothing needs only their lengths).
  virtual bool needsSamples() const { return false; }
  // Readies a clip just read for playing (a device backend uploads its samples), so that its
  // first start costs a frame no more than any later one.
  virtual void Prepare(const AudioClip& /*clip*/) {}
  virtual VoiceId Start(const VoiceStart& /*start*/) { return {}; }
  // A playing voice's gain (without the group's), pitch and position.
  virtual void Update(VoiceId /*voice*/, float /*gain*/, float /*pitch*/, Vector3 /*position*/) {}
  virtual void Stop(VoiceId /*voice*/) {}
  virtual void SetListener(const ListenerPose& /*pose*/) {}
  // The linear gain of a mixer group (0 silences it), for its voices now and later.
  virtual void SetGroupGain(AudioGroup /*group*/, float /*gain*/) {}
  // Stops every voice and lets go of every clip's data (the clips are about to be dropped).
  virtual void ForgetClips() {}
  // Around each frame's updates (the voices' Update calls and the listener's pose).
  virtual void BeginFrame() {}
  virtual void EndFrame() {}
};

}  // namespace engine
