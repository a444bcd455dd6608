#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioClip;

// A sound emitter on an object: it plays its clip (a name of Audio::Clip) through the backend in
// use, from the object's position when spatial. How long a clip plays is reckoned here from its
// length, pitch and the unscaled clock, so isPlaying answers the same on every backend (the null
// backend of headless runs included). A clip that cannot be found plays nothing, and neither does
// a source that is disabled or on an inactive object.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  std::string clip;
  float volume = 1.0f;
  // Playback speed (and so pitch): 2 plays an octave up in half the time.
  float pitch = 1.0f;
  bool loop = false;
  // Plays the clip whenever the component goes live (off by default).
  bool playOnAwake = false;
  // Heard from the object's position, fading with distance beyond minDistance; otherwise flat.
  bool spatial = false;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  // The mixer group whose level scales it.
  AudioGroup outputGroup = AudioGroup::Effects;

  // The clip started by Play is still sounding (a looping one until stopped).
  bool isPlaying() const;
  // Starts the clip from its beginning (again, when it plays).
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // Plays a clip once over whatever the source plays, at volume times the scale; isPlaying does
  // not count it.
  void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);
  // The voice the backend plays the clip of the last Play on (none once it ended).
  VoiceId voice() const { return voice_; }
  // The one-shots still sounding.
  int oneShotsPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Audio;
  struct OneShot {
    VoiceId voice;
    double endTime = 0.0;
    float scale = 1.0f;
  };
  const AudioClip* Resolve(std::string_view name);
  VoiceStart StartOf(const AudioClip& clip, float gain, bool loops) const;
  // Gives the backend the source's volume, pitch and position for each voice still sounding.
  void SyncVoices(AudioBackend& backend);

  bool playing_ = false;
  bool loopingVoice_ = false;
  double endTime_ = 0.0;
  VoiceId voice_;
  std::array<OneShot, 4> oneShots_{};
  // The clip last looked up, while the clips of its generation live.
  const AudioClip* cached_ = nullptr;
  std::string cachedName_;
  uint32_t cachedGeneration_ = 0;
};

}  // namespace engine
