#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

// A sound emitter on an object. Headless: playing only records the clip, volume and loop flag.
class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1.0f;
  bool loop = false;

  bool isPlaying() const { return playing_; }
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }

 private:
  bool playing_ = false;
};

}  // namespace engine
