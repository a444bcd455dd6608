#include "engine/SceneManager.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/detail/WorldParts.h"

namespace engine {
namespace {

using detail::SceneEntry;

detail::SceneState& State() { return detail::Parts().scenes; }

const SceneEntry* FindScene(const std::string& name) {
  for (const auto& s : State().scenes) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool ReportUnknown(const std::string& name) {
  Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
  return false;
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, std::function<void()> builder) {
  for (auto& s : State().scenes) {
    if (s.name == name) {
      s.builder = std::move(builder);
      return;
    }
  }
  State().scenes.push_back({name, std::move(builder)});
}

bool SceneManager::HasScene(const std::string& name) { return FindScene(name) != nullptr; }

std::string SceneManager::firstSceneName() {
  return State().scenes.empty() ? std::string() : State().scenes.front().name;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) return ReportUnknown(name);
  State().pending = name;
  return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  const SceneEntry* scene = FindScene(name);
  if (scene == nullptr) return ReportUnknown(name);
  auto builder = scene->builder;  // the builder may register scenes
  detail::Parts().objects.DestroySceneObjects();
  State().active = name;
  {
    detail::DeferredActivation deferred;
    try {
      if (builder) builder();
    } catch (const std::exception& e) {
      Log::Error("Exception while building scene '" + name + "': " + e.what());
    } catch (...) {
      Log::Error("Exception while building scene '" + name + "'");
    }
  }
  State().loaded.Raise(name);
  return true;
}

const std::string& SceneManager::activeSceneName() { return State().active; }

Sink<const std::string&> SceneManager::sceneLoaded() { return State().loaded.sink(); }

void SceneManager::ProcessPendingLoad() {
  auto& state = State();
  if (!state.pending) return;
  std::string name = std::move(*state.pending);
  state.pending.reset();
  LoadSceneNow(name);
}

}  // namespace engine
