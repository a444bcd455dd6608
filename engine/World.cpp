#include "engine/World.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/audio/Audio.h"
#include "engine/detail/WorldParts.h"

namespace engine {

World::World() : parts_(std::make_unique<detail::WorldParts>()) {}

World::~World() {
  detail::WorldParts& parts = *parts_;
  // The objects first, with their callbacks, while everything they may use is still there.
  parts.objects.DestroyEverything();
  parts.routines.Clear();
  // Then what the objects were made from and the run's clocks and flags, so that what an asset's
  // or a service's tear-down sees is an empty world.
  parts.scenes = detail::SceneState{};
  parts.templates.clear();
  parts.clock = detail::TimeState{};
  parts.runtime = detail::RuntimeState{};
  Resources::UnloadAll();
  Audio::Reset();
  parts.input = detail::InputState{};
  parts.application = detail::ApplicationState{};
  parts.screen = detail::ScreenState{};
  RuntimeHooks::resetSignal().Raise();
  Services::Clear();
  // Whatever a tear-down made meanwhile goes without callbacks, while the world is still whole.
  parts.objects.FreeWithoutCallbacks();
}

World& World::Create() {
  if (current_ != nullptr) {
    if (current_->parts().runtime.inFrame) {
      Log::Error("engine::World::Create called inside a frame; the world in force stays");
      return *current_;
    }
    Destroy();
  }
  current_ = new World();
  return *current_;
}

void World::Destroy() {
  World* world = current_;
  if (world == nullptr) return;
  if (world->parts().runtime.inFrame) {
    Log::Error("engine::World::Destroy called inside a frame; the world stays");
    return;
  }
  // In force while it goes, so the callbacks and destructors it runs reach it.
  delete world;
  current_ = nullptr;
}

void World::NoWorld() {
  Log::Error("The engine has no world: the application makes one (engine::World::Create) before it uses the engine");
  std::abort();
}

}  // namespace engine
