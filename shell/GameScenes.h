#pragma once

// The game's scenes and the object templates they share.
class GameScenes {
 public:
  static constexpr const char* kSplashScene = "SplashScreen";
  static constexpr const char* kLoadingLayerTemplate = "LoadingLayer";

  // Registers the scenes (the splash scene first) and the templates.
  static void Register();

  // A scene's screen root: the event system and a navigation manager with its loading overlay.
  // Returns nothing; the manager is NavigationManager::instance once the builder has returned.
  static void BuildScreenRoot(const char* sceneName);
  // The match scene: its screen root, then the match's own objects.
  static void BuildMatchScene();
};
