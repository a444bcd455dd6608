#include "engine/AudioSource.h"

#include <algorithm>
#include <limits>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Seconds a clip sounds at a pitch (a pitch at or below zero counts as a very slow one).
double Duration(const AudioClip& clip, float pitch) { return clip.length() / std::max(0.01, double{pitch}); }

}  // namespace

AudioSource::AudioSource() { Audio::Add(this); }

AudioSource::~AudioSource() {
  Stop();
  Audio::Remove(this);
}

bool AudioSource::isPlaying() const { return playing_ && (loopingVoice_ || Time::unscaledTimeAsDouble() < endTime_); }

const AudioClip* AudioSource::Resolve(std::string_view name) {
  const uint32_t generation = Audio::clipGeneration();
  if (cachedGeneration_ != generation || cachedName_ != name) {
    cached_ = Audio::Clip(name);
    cachedName_.assign(name);
    cachedGeneration_ = generation;
  }
  return cached_;
}

VoiceStart AudioSource::StartOf(const AudioClip& sound, float gain, bool loops) const {
  VoiceStart start;
  start.clip = &sound;
  start.group = outputGroup;
  start.gain = gain;
  start.pitch = pitch;
  start.loop = loops;
  start.spatial = spatial;
  start.position = spatial ? transform()->position() : Vector3{};
  start.minDistance = minDistance;
  start.maxDistance = maxDistance;
  return start;
}

void AudioSource::Play() {
  AudioBackend& backend = Audio::backend();
  if (voice_) backend.Stop(voice_);
  voice_ = {};
  playing_ = false;
  if (!isActiveAndEnabled()) return;
  const AudioClip* sound = Resolve(clip);
  if (sound == nullptr) return;
  playing_ = true;
  loopingVoice_ = loop;
  endTime_ = Time::unscaledTimeAsDouble() + Duration(*sound, pitch);
  voice_ = backend.Start(StartOf(*sound, volume, loop));
}

void AudioSource::Stop() {
  AudioBackend& backend = Audio::backend();
  if (voice_) backend.Stop(voice_);
  voice_ = {};
  playing_ = false;
  for (OneShot& shot : oneShots_) {
    if (shot.voice) backend.Stop(shot.voice);
    shot = OneShot{};
  }
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  const AudioClip* sound = Resolve(clipName);
  if (sound == nullptr) return;
  const double now = Time::unscaledTimeAsDouble();
  // A free slot, else the one that ends first.
  OneShot* slot = &oneShots_[0];
  for (OneShot& shot : oneShots_) {
    if (shot.endTime <= now) {
      slot = &shot;
      break;
    }
    if (shot.endTime < slot->endTime) slot = &shot;
  }
  AudioBackend& backend = Audio::backend();
  if (slot->voice && slot->endTime > now) backend.Stop(slot->voice);
  slot->endTime = now + Duration(*sound, pitch);
  slot->scale = volumeScale;
  slot->voice = backend.Start(StartOf(*sound, volume * volumeScale, false));
}

int AudioSource::oneShotsPlaying() const {
  const double now = Time::unscaledTimeAsDouble();
  return static_cast<int>(
      std::count_if(oneShots_.begin(), oneShots_.end(), [now](const OneShot& shot) { return shot.endTime > now; }));
}

void AudioSource::SyncVoices(AudioBackend& backend) {
  const bool any = voice_ || std::any_of(oneShots_.begin(), oneShots_.end(),
                                         [](const OneShot& shot) { return static_cast<bool>(shot.voice); });
  if (!any) return;
  const double now = Time::unscaledTimeAsDouble();
  const Vector3 position = spatial ? transform()->position() : Vector3{};
  if (voice_) {
    if (isPlaying()) {
      backend.Update(voice_, volume, pitch, position);
    } else {
      voice_ = {};  // the backend lets an ended voice go on its own
    }
  }
  for (OneShot& shot : oneShots_) {
    if (!shot.voice) continue;
    if (shot.endTime > now) {
      backend.Update(shot.voice, volume * shot.scale, pitch, position);
    } else {
      shot.voice = {};
    }
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
