#include "engine/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {

AudioListener::~AudioListener() { Audio::Remove(this); }

Ref<AudioListener> AudioListener::current() { return Audio::listener(); }

void AudioListener::OnEnable() { Audio::Add(this); }

void AudioListener::OnDisable() { Audio::Remove(this); }

}  // namespace engine
