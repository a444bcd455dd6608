#pragma once

#include <string>

// The operations the in-match display calls on the match.
class MatchControllerUiInteface {
 public:
  virtual ~MatchControllerUiInteface() = default;

  virtual void OnPause() = 0;
  // exit true leaves the match for the menu.
  virtual void OnResume(bool exit) = 0;
  virtual void OnSendMessage(const std::string& message) = 0;
  virtual bool isGameWon() = 0;
  virtual void OnRematch() = 0;
  // Whether the running game type lets the pause menu open (the display cannot see game types).
  virtual bool canPauseGame() { return true; }
};
