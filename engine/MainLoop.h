#pragma once

#include <optional>
#include <utility>

namespace engine {

// The main loop of the game executable: headless, in a window, or drawing off screen for a
// screenshot.
class MainLoop {
 public:
  // Calls registerGame (scenes and templates), loads --scene=<name> or the first registered
  // scene, then steps frames at --fps (default 60) until a quit, for at most --frames=N frames
  // (default 600; 0 means no limit). Returns the process exit code: 2 when CheckOptions fails.
  static int Run(void (*registerGame)());
  // Whether the engine's options are usable: false, with an error line naming the option, for a
  // --frames or --fps that is not a number in range or a --data-dir or --assets-dir given without
  // a folder. The game checks before anything asks for the data folder.
  // --window, --headless, --window-size=WxH and --screenshot=FILE.png are checked too.
  static bool CheckOptions();
  // Puts the backend the options ask for in place (see MainLoop.cpp's ChosenOutput); false, with
  // an error logged, when it cannot be opened.
  static bool OpenDisplay();
  // Whether the options open the desktop window (the player then plays with the mouse).
  static bool WindowRequested();
  // The frame's size of --window-size=WxH (for tests and screenshots: the window's, or the
  // off-screen frame's); none when not given. `valid` false, with an error line, for a value that
  // is not two whole numbers of pixels from kMinWindowSide to kMaxWindowSide.
  static std::optional<std::pair<int, int>> WindowSize(bool& valid);
  static constexpr int kMinWindowSide = 64;
  static constexpr int kMaxWindowSide = 8192;
  // A one-scene demo ("Demo") that logs a few lines and quits after one second.
  static void RegisterDemo();
};

}  // namespace engine
