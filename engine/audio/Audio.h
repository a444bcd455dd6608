#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioListener;
class AudioSource;

// The backend in use, the clips by name, the mixer's group levels and the live sources and
// listeners. All of the engine's audio state sits in this one place. Main thread only.
class Audio {
 public:
  static AudioBackend& backend();
  // An empty pointer puts the null backend back. Every voice stops and the clips are read again
  // for the new backend; sources that were playing stay playing (silently, until played again).
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  // The output of a run: the default device of the desktop backend when `device`, else (and when
  // no device opens, with one warning naming why) the null backend.
  static void OpenOutput(bool device);

  // The clip of that name: "<assets>/Sounds/<name>.ogg", else ".wav". Null for an empty name,
  // and for a name without a readable file, which logs one warning naming it (once per name).
  // The first clip asked for reads every clip of the folder, so later ones cost nothing.
  static const AudioClip* Clip(std::string_view name);
  // The folder of the clips below the assets folder.
  static constexpr const char* kClipFolder = "Sounds";

  // A mixer group's level in decibels (0 is full, -80 or below silences it).
  static void SetGroupLevel(AudioGroup group, float decibels);
  static float groupLevel(AudioGroup group);
  // The linear gain of the level.
  static float groupGain(AudioGroup group);
  static float GainOfLevel(float decibels);

  // The listener heard through: the live one enabled last (empty when there is none).
  static Ref<AudioListener> listener();

  // After each frame: playing sources follow their objects, volumes and pitches, and the
  // listener (the last one enabled) its object; then the backend's EndFrame.
  static void Update();
  // Group levels back to 0 dB and the clips dropped (the backend stays). Runtime::Reset calls it.
  static void Reset();
  // While on, each clip file's read (or why it could not be read) is kept after the first, and
  // later reads of that file, after Reset too, copy it without opening the file again; turning it
  // off drops them. For harnesses that reset the runtime over and over on files that do not
  // change meanwhile (fuzz targets); the game never turns it on.
  static void KeepReadClips(bool keep);

 private:
  friend class AudioSource;
  friend class AudioListener;
  static void Add(AudioSource* source);
  static void Remove(AudioSource* source);
  static void Add(AudioListener* listener);
  static void Remove(AudioListener* listener);
  // Rises each time the clips are dropped: a source's cached clip of an older count is gone.
  static uint32_t clipGeneration();
};

}  // namespace engine
