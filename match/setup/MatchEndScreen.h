#pragma once

#include <string>

#include "match/setup/MenuParameters.h"

// What a match shows at its end for its events delegate, which answers it from the match's
// result: the result dialog (a career stage's stars and coins, and the menu screen its continue
// opens), or the trainer's message with one button back to the menu.
struct MatchEndScreen {
  using ShowScreen = MenuParameters::MenuParams::ShowScreen;
  enum class Kind { ResultDialog, TrainerMessage };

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
  Kind kind = Kind::ResultDialog;
  // The trainer message's button.
  std::string button;

  static MatchEndScreen TrainerMessage(std::string title, std::string text, std::string button) {
    MatchEndScreen screen;
    screen.title = std::move(title);
    screen.text = std::move(text);
    screen.kind = Kind::TrainerMessage;
    screen.button = std::move(button);
    return screen;
  }
};
