#pragma once

#include <functional>
#include <memory>
#include <string>

// What the end of a match reads and writes of the player's saved progress and of the app's
// services: level, wallet, analytics, games platform and the way back to the menu.
class MatchEndServices {
 public:
  virtual ~MatchEndServices() = default;

  // Experience a match gives; 0 or less skips the level part of the result screen.
  virtual int xpPerMatch();
  // The saved player's level index, level as the result screen reads it (the index plus the
  // progress toward the next level) and level name.
  virtual int levelIndex();
  virtual float levelProgress();
  virtual std::string levelName();
  // Adds coins through the wallet (capped and saved).
  virtual void AddCoins(int amount);
  // Tells analytics the player reached a new level.
  virtual void ReportNewLevel(int levelIndex);
  // Reports the saved player's score to the games platform.
  virtual void ReportScore();
  virtual bool hasShownTrainingTutorial();
  // Marks the first-start tutorial as shown and saves the player.
  virtual void MarkTutorialShown();
  // Loads the menu scene with no screen to show, through the loader the shell sets at start-up
  // (nothing without one).
  virtual void LoadMain();
  static void SetMenuLoader(std::function<void()> loader);
  // The menu with the multiplayer screen, and the match scene again with the stored match
  // parameters (an online rematch), through the loaders the shell sets (nothing without them).
  virtual void LoadMultiplayerMenu();
  virtual void ReloadMatch();
  static void SetOnlineLoaders(std::function<void()> multiplayerMenu, std::function<void()> reloadMatch);

  // The services in engine::Services, else these defaults (made on first use).
  static MatchEndServices& current();
  // Replaces the services (tests, and the app once its managers exist); null restores the default.
  static void Set(std::unique_ptr<MatchEndServices> services);
};
