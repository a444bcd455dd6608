#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine::detail {

struct RoutineState {
  std::coroutine_handle<RoutinePromise> handle;
  Component* owner = nullptr;  // cleared when stopped
  bool executing = false;
  bool finished = false;
  std::weak_ptr<RoutineState> self;
  std::vector<std::weak_ptr<RoutineState>> waiters;  // routines waiting for this one to end

  ~RoutineState() {
    if (handle) handle.destroy();
  }
};

// Runs the routines of all components in the frame's routine phases; one per world.
class RoutineScheduler {
 public:
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopAllOf(Component* owner);

  void ResumeFramePhase();
  void ResumeFixedPhase();
  void ResumeEndOfFramePhase();
  void Compact();
  void Clear();

  uint64_t serial() const { return serial_; }
  size_t count() const { return routines_.size(); }

 private:
  // Room for the most routines a match runs at once, so that a new peak in a later rally finds it.
  static constexpr size_t kReserved = 512;
  friend struct WorldParts;
  RoutineScheduler() { routines_.reserve(kReserved); }
  // The state is kept alive by routines_ or by the caller.
  void Resume(RoutineState* state);
  void Finish(RoutineState* state, bool completed);

  std::vector<std::shared_ptr<RoutineState>> routines_;
  uint64_t serial_ = 0;
};

}  // namespace engine::detail
