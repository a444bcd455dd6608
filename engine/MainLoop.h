#pragma once

namespace engine {

// The headless main loop of the game executable.
class MainLoop {
 public:
  // Calls registerGame (scenes and templates), loads --scene=<name> or the first registered
  // scene, then steps frames at --fps (default 60) until a quit, for at most --frames=N frames
  // (default 600; 0 means no limit). Returns the process exit code: 2 when CheckOptions fails.
  static int Run(void (*registerGame)());
  // Whether the engine's options are usable: false, with an error line naming the option, for a
  // --frames or --fps that is not a number in range or a --data-dir or --assets-dir given without
  // a folder. The game checks before anything asks for the data folder.
  static bool CheckOptions();
  // A one-scene demo ("Demo") that logs a few lines and quits after one second.
  static void RegisterDemo();
};

}  // namespace engine
