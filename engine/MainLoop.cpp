/*
 * Reads the command-line options, picks a display backend from them and steps the game until a
 * quit, a closed window or the frame limit. Run is the main path: it checks the options, opens the
 * display and the sound, registers and loads a scene, and only then loops. The helpers keep
 * nothing between calls and read the command line anew each time. Exit code 2 means refused
 * options and 1 a failed start or screenshot; otherwise the application's own code is returned.
 */
#include "engine/MainLoop.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/OffscreenBackend.h"
#include "engine/display/WindowBackend.h"

namespace engine {
namespace {

// Gives the fallback when the option is absent and nullopt when its value is unusable. The whole
// text must be read as a number: "60x" stops at the x and is refused, as are an empty text and a
// number too large for an int.
std::optional<int> IntOption(const char* name, int fallback, int minimum) {
  auto text = CommandLine::Option(name);
  if (!text) return fallback;
  int value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size() || value < minimum) {
    Log::Error("Invalid --" + std::string(name) + " value '" + *text + "'");
    return std::nullopt;
  }
  return value;
}

// A folder option given on the command line must name a folder: `--data-dir=` (or a bare
// `--data-dir`) is refused rather than quietly using the default folder.
bool FolderOptionsNamed() {
  for (const char* name : {"data-dir", "assets-dir"}) {
    if (auto text = CommandLine::Option(name); text && text->empty()) {
      Log::Error("Invalid --" + std::string(name) + ": the option needs a folder");
      return false;
    }
  }
  return true;
}

class DemoDriver : public Component {
 public:
  void Start() override { StartCoroutine(Run()); }

 private:
  Routine Run() {
    // The wait below hands control back, so the loop goes on stepping frames until the routine
    // resumes and quits.
    Log::Info("Demo scene running");
    co_await WaitForSeconds{1.0f};
    Log::Info("Demo scene done after " + std::to_string(Time::frameCount()) + " frames");
    Application::Quit();
  }
};

// A switch given bare, as 1 or as 0.
std::optional<bool> SwitchOption(const char* name) {
  const std::optional<std::string> text = CommandLine::Option(name);
  // Absent means off, while nullopt stands for a value such as "yes"; callers must test the
  // optional before its value.
  if (!text) return false;
  if (text->empty() || *text == "1") return true;
  if (*text == "0") return false;
  Log::Error("--" + std::string(name) + " takes no value or 0 or 1 (given '" + *text + "')");
  return std::nullopt;
}

bool DisplayOptionsValid() {
  // Both switches are read before either is judged, so two bad values give two error lines.
  const std::optional<bool> window = SwitchOption("window");
  const std::optional<bool> headless = SwitchOption("headless");
  if (!window || !headless) return false;
  if (*window && *headless) {
    Log::Error("--window and --headless exclude each other");
    return false;
  }
  if (const std::optional<std::string> shot = CommandLine::Option("screenshot")) {
    // "a.png" is the shortest form accepted. The length is tested first because size() - 4 would
    // wrap around for a shorter text. The ending is case-sensitive.
    if (shot->size() < 5 || shot->substr(shot->size() - 4) != ".png") {
      Log::Error("Invalid --screenshot '" + *shot + "': it names the PNG file to write (FILE.png)");
      return false;
    }
    if (*headless) {
      Log::Error("--screenshot draws a frame, which --headless does not");
      return false;
    }
    // A window run without --frames has no limit either; Run reports that case after its loop.
    if (auto frames = CommandLine::Option("frames"); frames && *frames == "0") {
      Log::Error("--screenshot needs a last frame: give --frames=N with N above 0");
      return false;
    }
  }
  return true;
}

// The window with --window, or by default when a display is there and neither --headless nor
// --screenshot is given; the off-screen renderer for a screenshot without a window; else none.
enum class Output { Null, Offscreen, Window };
Output ChosenOutput() {
  const bool window = SwitchOption("window").value_or(false);
  const bool headless = SwitchOption("headless").value_or(false);
  const bool screenshot = CommandLine::Option("screenshot").has_value();
  // Tested before the screenshot, so --window with --screenshot draws in the window.
  if (window) return Output::Window;
  if (screenshot) return Output::Offscreen;
  if (!headless && WindowBackend::DisplayAvailable()) return Output::Window;
  return Output::Null;
}

}  // namespace

bool MainLoop::CheckOptions() {
  // Both numbers are parsed before the && below, so a bad --frames does not hide a bad --fps. The
  // values are dropped here and read again by Run.
  const bool frames = IntOption("frames", 600, 0).has_value();
  const bool fps = IntOption("fps", 60, 1).has_value();
  return frames && fps && FolderOptionsNamed() && DisplayOptionsValid();
}

bool MainLoop::WindowRequested() { return ChosenOutput() == Output::Window; }

bool MainLoop::OpenDisplay() {
  const std::optional<std::string> screenshot = CommandLine::Option("screenshot");
  switch (ChosenOutput()) {
    // No backend is set here, so the one already in place stays.
    case Output::Null: return true;
    case Output::Offscreen:
      if (auto backend = OffscreenBackend::Create()) {
        Display::SetBackend(std::move(backend));
        return true;
      }
      return false;
    case Output::Window:
      if (auto backend = WindowBackend::Create(screenshot.has_value())) {
        Display::SetBackend(std::move(backend));
        return true;
      }
      return false;
  }
  return false;
}

int MainLoop::Run(void (*registerGame)()) {
  if (!CheckOptions()) return 2;
  // The dereferences of fps and frames rely on CheckOptions having accepted the same texts with
  // the same minimums.
  auto fps = IntOption("fps", 60, 1);
  Runtime::SetFrameRate(*fps);
  if (!OpenDisplay()) return 1;
  // Taken only after OpenDisplay, which may replace the backend.
  DisplayBackend& display = Display::backend();
  const bool windowed = display.name() == "window";
  // Sound plays on the audio device in a window; headless runs and screenshots play none.
  Audio::OpenOutput(windowed);
  // A window runs until it is closed unless a frame count is given.
  auto frames = IntOption("frames", windowed ? 0 : 600, 0);
  const std::optional<std::string> screenshot = CommandLine::Option("screenshot");
  // Off screen only the last frame is drawn: it is the one the screenshot keeps.
  const bool drawEveryFrame = windowed;
  try {
    if (registerGame != nullptr) registerGame();
  } catch (const MissingAssetError&) {
    return 1;  // already logged with the asset's name
  }
  // The first scene's name can be asked for only after registerGame, which registers the scenes.
  // An empty --scene= ends in the error below.
  std::string scene = CommandLine::Option("scene").value_or(SceneManager::firstSceneName());
  if (scene.empty()) {
    Log::Error("No scene to load");
    return 1;
  }
  if (!SceneManager::LoadSceneNow(scene)) return 1;
  bool drawn = false;
  for (int i = 0; (*frames == 0 || i < *frames) && !Runtime::quitRequested(); ++i) {
    display.PollEvents();
    if (display.closeRequested()) break;
    Runtime::Step();
    Audio::Update();
    // A quit during the step ends the loop before the frame is drawn, even if it was the last one.
    if (Runtime::quitRequested()) break;
    // Off screen with --frames=3, the steps with i at 0 and 1 draw nothing; i = 2 is drawn, as 2 +
    // 1 equals 3.
    if (drawEveryFrame || (screenshot && i + 1 == *frames)) {
      display.Present();
      drawn = true;
    }
  }
  bool shotWritten = true;
  if (screenshot) {
    // A window draws from its first full frame on, so closing it early still leaves a frame to
    // save.
    if (drawn) {
      shotWritten = display.SaveScreenshot(*screenshot);
      if (shotWritten) Log::Info("Screenshot written to " + *screenshot);
    } else {
      Log::Error(*frames == 0 ? std::string("No screenshot: --screenshot needs --frames=N")
                              : "No screenshot: the game ended before frame " + std::to_string(*frames));
      shotWritten = false;
    }
  }
  // After the frame limit or a closed window nobody has quit yet, so it happens here, while the
  // display and audio backends are still in place.
  if (!Runtime::quitRequested()) Runtime::Quit();
  Display::Reset();
  Audio::SetBackend(nullptr);
  // A non-zero code set by the game wins over the failed screenshot.
  if (!shotWritten && Application::exitCode() == 0) return 1;
  return Application::exitCode();
}

void MainLoop::RegisterDemo() {
  // The lambda runs when the scene is loaded, not at registration.
  SceneManager::RegisterScene("Demo", [] { GameObject::Create("Demo")->AddComponent<DemoDriver>(); });
}

}  // namespace engine
