#pragma once

#include <functional>
#include <string>

#include "engine/Signal.h"

namespace engine {

// Scenes are builders registered by name. Loading a scene destroys every root object not kept
// with DontDestroyOnLoad, then runs the builder; Awake/OnEnable of the objects it makes run once
// the builder has returned.
class SceneManager {
 public:
  static void RegisterScene(const std::string& name, std::function<void()> builder);
  static bool HasScene(const std::string& name);
  // Name of the first registered scene ("" when none).
  static std::string firstSceneName();
  // Loads at the end of the current frame (the last request of a frame wins). Outside a frame
  // it loads at the end of the next one. False (error logged) for an unknown scene.
  static bool LoadScene(const std::string& name);
  // Loads at once.
  static bool LoadSceneNow(const std::string& name);
  static const std::string& activeSceneName();
  // Raised by the scene manager after a scene's builder ran, with the scene name.
  static Sink<const std::string&> sceneLoaded();

  // Runtime internals.
  static void ProcessPendingLoad();
};

}  // namespace engine
