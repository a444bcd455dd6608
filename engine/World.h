#pragma once

#include <memory>

namespace engine {

namespace detail {
struct WorldParts;
}

// The engine's state of one run: the scene objects and their frame phases, the routines, the
// registered scenes and templates, the clocks, the input of the frame, the loaded assets, the
// application's and the screen's state and the engine services (engine::Services). The
// application makes a world before it uses the engine and destroys it when it is done; an engine
// reset (Runtime::Reset) is destroying the world and making a new one, so nothing is cleared piece
// by piece. One world is in force at a time, kept in one slot: the engine's static calls (Time,
// Input, SceneManager, GameObject::Find, Services, ...) answer from it.
//
// What outlives a world belongs to the process: the command line, the log, the random numbers
// (seeded by the run), the display backend and its painters, the audio backend and its sources
// (the clips and levels go with the world), the asset folder and the asset types, the frame hooks (RuntimeHooks), the
// wall clock's test override and the table of handle generations (a handle into a world that is gone answers empty in
// the next one). Main thread only.
class World {
 public:
  // Destroys the world in force, if there is one, and puts a new, empty one in force. Refused
  // (logged, the world kept) inside a frame.
  static World& Create();
  // Destroys the world in force: every object is destroyed (OnDisable, then OnDestroy), routines
  // stop, assets unload, the RuntimeHooks::reset hooks run, then the services are dropped, the
  // latest put first, and last the parts themselves. Nothing happens without a world; refused
  // (logged) inside a frame.
  static void Destroy();
  static bool exists() { return current_ != nullptr; }
  // The world in force. Using the engine without one is a fault of the program: it is logged and
  // the process stops.
  static World& current() {
    if (current_ == nullptr) NoWorld();
    return *current_;
  }

  // The engine's own files reach their state here (engine/detail/WorldParts.h).
  detail::WorldParts& parts() { return *parts_; }

  World(const World&) = delete;
  World& operator=(const World&) = delete;

 private:
  World();
  ~World();
  [[noreturn, gnu::cold]] static void NoWorld();

  std::unique_ptr<detail::WorldParts> parts_;
  static inline World* current_ = nullptr;
};

}  // namespace engine
