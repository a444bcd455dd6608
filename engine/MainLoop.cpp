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

namespace engine {
namespace {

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
    Log::Info("Demo scene running");
    co_await WaitForSeconds{1.0f};
    Log::Info("Demo scene done after " + std::to_string(Time::frameCount()) + " frames");
    Application::Quit();
  }
};

}  // namespace

bool MainLoop::CheckOptions() {
  const bool frames = IntOption("frames", 600, 0).has_value();
  const bool fps = IntOption("fps", 60, 1).has_value();
  return frames && fps && FolderOptionsNamed();
}

int MainLoop::Run(void (*registerGame)()) {
  if (!CheckOptions()) return 2;
  auto frames = IntOption("frames", 600, 0);
  auto fps = IntOption("fps", 60, 1);
  Runtime::SetFrameRate(*fps);
  try {
    if (registerGame != nullptr) registerGame();
  } catch (const MissingAssetError&) {
    return 1;  // already logged with the asset's name
  }
  std::string scene = CommandLine::Option("scene").value_or(SceneManager::firstSceneName());
  if (scene.empty()) {
    Log::Error("No scene to load");
    return 1;
  }
  if (!SceneManager::LoadSceneNow(scene)) return 1;
  for (int i = 0; (*frames == 0 || i < *frames) && !Runtime::quitRequested(); ++i) Runtime::Step();
  if (!Runtime::quitRequested()) Runtime::Quit();
  return Application::exitCode();
}

void MainLoop::RegisterDemo() {
  SceneManager::RegisterScene("Demo", [] { GameObject::Create("Demo")->AddComponent<DemoDriver>(); });
}

}  // namespace engine
