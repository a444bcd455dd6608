#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Signal.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/detail/RoutineScheduler.h"
#include "engine/detail/SceneObjects.h"
#include "engine/detail/TimeState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
class BlobShadow;
class Camera;
class Renderer;
class ScriptableObject;
}  // namespace engine

// The state a world holds, one part per engine file that keeps state (not part of the API).
namespace engine::detail {

struct RuntimeState {
  int fps = 60;
  bool inFrame = false;
  bool quitPending = false;
  bool quitDone = false;
};

struct SceneEntry {
  std::string name;
  std::function<void()> builder;
};

struct SceneState {
  std::vector<SceneEntry> scenes;
  std::string active;
  std::optional<std::string> pending;
  Signal<const std::string&> loaded;
};

enum class InputEventKind { Touch, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Text };

struct InputEvent {
  InputEventKind kind;
  int id = 0;  // finger, button or key
  Vector2 position;
  TouchPhase phase = TouchPhase::Began;
  std::string text;  // typed text
};

struct InputState {
  std::vector<Touch> touches;
  bool mouseHeld[Input::kMouseButtons] = {};
  bool mouseDown[Input::kMouseButtons] = {};
  bool mouseUp[Input::kMouseButtons] = {};
  Vector3 mousePosition;
  std::set<KeyCode> keysHeld;
  std::set<KeyCode> keysDown;
  std::set<KeyCode> keysUp;
  bool simulateMouse = true;
  bool hasPrimaryFinger = false;
  int primaryFinger = 0;
  bool keyboardOpen = false;
  std::string typed;  // this frame's text
  std::vector<InputEvent> pending;
};

struct ApplicationState {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::string version = "1.0.0";
  bool quitRequested = false;
  int exitCode = 0;
  std::vector<std::string> urls;
  int targetFrameRate = -1;
  bool runInBackground = false;
};

struct ScreenState {
  int width = 1920;
  int height = 1080;
  float dpi = 420.0f;
  int sleepTimeout = SleepTimeout::SystemSetting;
};

// The instances of engine::Services, in the order they were put (a replaced one moves to the
// end). Each type's slot (the address Services keeps per type) caches the instance put here.
struct ServiceRegistry {
  struct Entry {
    std::atomic<void*>* key;
    std::shared_ptr<void> instance;
  };
  ServiceRegistry() = default;
  // What a tear-down put again after Services::Clear's last round: its slots go first.
  ~ServiceRegistry() {
    for (const Entry& e : entries) e.key->store(nullptr, std::memory_order_release);
  }
  ServiceRegistry(const ServiceRegistry&) = delete;
  ServiceRegistry& operator=(const ServiceRegistry&) = delete;
  std::mutex mutex;
  std::vector<Entry> entries;
};

// The components that list themselves while they live, so that what is asked every frame looks
// through them instead of through every component of the scene.
struct LiveComponents {
  std::vector<Camera*> cameras;  // in the order made
  std::vector<Renderer*> renderers;
  std::vector<BlobShadow*> blobShadows;  // in the order made
};

struct WorldParts {
  // The parts are listed in the order they are made; they go in the reverse order, after the
  // world has destroyed its objects and dropped its services (World::Destroy).
  LiveComponents live;
  PhysicsState physics;
  TimeState clock;
  RuntimeState runtime;
  ScreenState screen;
  ApplicationState application;
  // Application::AddStorageFlush's handlers (the file store's).
  Event<bool&> storageFlush;
  InputState input;
  SceneState scenes;
  std::map<std::string, Templates::Builder> templates;
  std::map<std::string, std::shared_ptr<ScriptableObject>, std::less<>> assets;
  ServiceRegistry services;
  RoutineScheduler routines;
  SceneObjects objects;
};

// The parts of the world in force.
inline WorldParts& Parts() { return World::current().parts(); }

}  // namespace engine::detail
