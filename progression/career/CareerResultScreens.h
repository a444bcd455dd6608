#pragma once

#include <functional>
#include <memory>
#include <string>

#include "match/setup/MenuParameters.h"

class MatchControllerInterface;

// Where a career stage shows its result in the match scene: the match scene sets it at start-up
// (it owns the result dialog, the statistics and the pause button). Without one nothing is shown.
class CareerResultScreens {
 public:
  using ShowScreen = MenuParameters::MenuParams::ShowScreen;

  struct Result {
    std::string title;
    std::string subtitle;
    std::string text;
    int activeStars = 0;
    int coins = 0;
    int newStars = 0;
    // The menu screen the dialog's continue opens.
    ShowScreen showScreen = ShowScreen::None;
    // A classic match: the pause button hides and the match statistics come first.
    bool afterStatistics = false;
  };

  virtual ~CareerResultScreens() = default;
  virtual void Show(MatchControllerInterface& match, const Result& result) = 0;
  // The trainer's message with one button that goes back to the menu (no screen); the pause
  // button hides.
  virtual void ShowTrainer(MatchControllerInterface& match, const std::string& title, const std::string& text,
                           const std::string& button) = 0;

  // Called by the screens once a result dialog is on screen (the headless career reports it).
  using ShownListener = std::function<void(const Result&)>;
  static void SetShownListener(ShownListener listener);
  static void NotifyShown(const Result& result);

  // Null when none is set.
  static CareerResultScreens* current();
  static void Set(std::unique_ptr<CareerResultScreens> screens);
};
