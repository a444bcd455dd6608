#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer = 13, Android = 11, IPhonePlayer = 8 };

// Facts and requests about the running application.
class Application {
 public:
  // The folder for the app's private files: --data-dir (or TT_DATA_DIR when not empty), else the
  // game's XDG data folder. The folder is created when missing.
  static std::string persistentDataPath();
  // The file store's flush, added by the store when it is made (and gone with the connection):
  // FlushStorage waits until every accepted write is on disk (nothing when no store is made or no
  // world is in force) and gives false when some flush reported a write that could not reach the
  // disk.
  static ScopedConnection AddStorageFlush(std::function<bool()> flush);
  static bool FlushStorage();
  static bool isPlaying() { return true; }
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);
  static std::string version();
  static void SetVersion(std::string version);

  // Ends the run: at the end of the current (or next) frame the runtime quits
  // (OnApplicationQuit, then everything is destroyed). A non-zero exitCode marks a failed run
  // (the first one given stays).
  static void Quit(int exitCode = 0);
  // The process exit code of the run: 0 unless a quit gave another.
  static int exitCode();
  // Whether Quit was asked and not cancelled.
  static bool quitRequested();
  // Withdraws the request before the frame ends; a quit the runtime has begun is not undone.
  static void CancelQuit();

  // Recorded, not opened: a headless build has no browser.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedURLs();

  // -1: the platform's default rate.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool runInBackground();
  static void SetRunInBackground(bool run);

  // Back to the start-up values (tests; a new world starts with them).
  static void Reset();
};

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// The screen of the device (a fixed landscape phone screen in the headless build).
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
  // Seconds of inactivity before the screen dims, or SleepTimeout::NeverSleep / SystemSetting.
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
  static void Reset();
};

}  // namespace engine
