#pragma once

#include "engine/Component.h"

namespace engine {

// Where the scene is heard from: the object's position, forward and up (the camera's, as a
// rule). Of several live listeners the one enabled last is heard through.
class AudioListener : public Component {
 public:
  AudioListener() = default;
  ~AudioListener() override;
  AudioListener(const AudioListener&) = delete;
  AudioListener& operator=(const AudioListener&) = delete;

  // The listener heard through now, or an empty handle.
  static Ref<AudioListener> current();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
