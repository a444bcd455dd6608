#pragma once

#include <functional>
#include <string>

// What the end of a match reads and writes of the player's saved progress and of the app's
// services: level, wallet, analytics, games platform and the way back to the menu. A seam: the
// match scene's module fills it with these defaults; a test fills it with its own.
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
  // Loads the menu scene with no screen to show, through SceneLoaders (nothing without it).
  virtual void LoadMain();
  // The menu with the multiplayer screen, and the match scene again with the stored match
  // parameters (an online rematch), through SceneLoaders (nothing without it).
  virtual void LoadMultiplayerMenu();
  virtual void ReloadMatch();

  // The seam of the scenes the end of a match leaves for, filled by the shell at start-up; an
  // empty part does nothing.
  struct SceneLoaders {
    std::function<void()> menu;
    std::function<void()> multiplayerMenu;
    std::function<void()> reloadMatch;
  };
};
