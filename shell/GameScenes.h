#pragma once

#include <functional>

// The game's scenes and the object templates they share.
class GameScenes {
 public:
  // Fills the match scene after its screen root (the match's own objects).
  static void SetMatchSceneContent(std::function<void()> builder) { matchSceneContent_ = std::move(builder); }

  static constexpr const char* kSplashScene = "SplashScreen";
  static constexpr const char* kLoadingLayerTemplate = "LoadingLayer";

  // Registers the scenes (the splash scene first) and the templates.
  static void Register();

  // A scene's screen root: the event system and a navigation manager with its loading overlay.
  // Returns nothing; the manager is NavigationManager::instance once the builder has returned.
  static void BuildScreenRoot(const char* sceneName);
  // The match scene: its screen root, then the content set with SetMatchSceneContent.
  static void BuildMatchScene();

 private:
  static inline std::function<void()> matchSceneContent_;
};
