#include "engine/Application.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>

#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/detail/WorldParts.h"

namespace engine {
namespace {

detail::ApplicationState& app() { return detail::Parts().application; }

detail::ScreenState& screen() { return detail::Parts().screen; }

// Each flush clears the flag when its writes could not all be written.
Event<bool&>& storageFlush() { return detail::Parts().storageFlush; }

}  // namespace

std::string Application::persistentDataPath() {
  std::string path;
  // An empty TT_DATA_DIR counts as unset (shells and launchers often export variables empty);
  // an empty --data-dir is refused by MainLoop::CheckOptions before anything asks for the folder.
  if (auto option = CommandLine::Option("data-dir", "TT_DATA_DIR"); option && !option->empty()) {
    path = *option;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    path = std::string(xdg) + "/tabletennis";
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    path = std::string(home) + "/.local/share/tabletennis";
  } else {
    path = "tabletennis";
  }
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) {
    std::filesystem::create_directories(path, error);
    if (error) Log::Error("Cannot create the data folder " + path + ": " + error.message());
  }
  return path;
}

ScopedConnection Application::AddStorageFlush(std::function<bool()> flush) {
  if (!flush) return {};
  return storageFlush().Connect([flush = std::move(flush)](bool& written) {
    if (!flush()) written = false;
  });
}

bool Application::FlushStorage() {
  // Without a world there is no store left to flush: destroying the world dropped them, and each
  // store finishes its writes as it goes.
  if (!World::exists()) return true;
  bool written = true;
  storageFlush().Invoke(written);
  return written;
}

RuntimePlatform Application::platform() { return app().platform; }
void Application::SetPlatform(RuntimePlatform platform) { app().platform = platform; }
std::string Application::version() { return app().version; }
void Application::SetVersion(std::string version) { app().version = std::move(version); }

void Application::Quit(int exitCode) {
  Log::Info("Application quit");
  app().quitRequested = true;
  if (app().exitCode == 0) app().exitCode = exitCode;
}

int Application::exitCode() { return app().exitCode; }

bool Application::quitRequested() { return app().quitRequested; }
void Application::CancelQuit() { app().quitRequested = false; }

void Application::OpenURL(const std::string& url) {
  Log::Info("OpenURL " + url);
  app().urls.push_back(url);
}

const std::vector<std::string>& Application::openedURLs() { return app().urls; }

int Application::targetFrameRate() { return app().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { app().targetFrameRate = fps; }
bool Application::runInBackground() { return app().runInBackground; }
void Application::SetRunInBackground(bool run) { app().runInBackground = run; }
void Application::Reset() { app() = detail::ApplicationState{}; }

int Screen::width() { return screen().width; }
int Screen::height() { return screen().height; }
float Screen::dpi() { return screen().dpi; }

void Screen::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("Screen: refused resolution " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  screen().width = width;
  screen().height = height;
}

void Screen::SetDpi(float dpi) {
  if (dpi > 0.0f) screen().dpi = dpi;
}

int Screen::sleepTimeout() { return screen().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { screen().sleepTimeout = timeout; }
void Screen::Reset() { screen() = detail::ScreenState{}; }

}  // namespace engine
