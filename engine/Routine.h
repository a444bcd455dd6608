#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/detail/SmallBlockPool.h"

namespace engine {

class Component;
class Routine;
class RoutineHandle;

// Things a routine can wait for with co_await.
struct NextFrame {};
// Seconds of scaled time: a time scale of 0 holds the wait.
struct WaitForSeconds {
  float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
};
// Checked once a frame after Update. Name the wait before awaiting it when its condition owns heap
// state (`WaitUntil until{[text] {...}}; co_await until;`): GCC 12 destroys a lambda with such
// captures twice when it is awaited as a temporary.
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};
// Resumes after the next fixed step's physics.
struct WaitForFixedUpdate {};
// Resumes after LateUpdate of this frame.
struct WaitForEndOfFrame {};

namespace detail {

struct RoutineState;

enum class WaitKind { None, NextFrame, ScaledTime, RealTime, Until, While, FixedUpdate, EndOfFrame, Other };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  double until = 0.0;
  std::function<bool()> predicate;
  std::weak_ptr<RoutineState> other;
  int frame = 0;
  uint64_t serial = 0;
};

// Records when a wait began (frame, phase, clock).
void StampWait(RoutineWait& wait);
struct RoutinePromise;
class RoutineScheduler;
// Makes promise wait for handle's routine; false when that one has already ended.
bool RoutineHandleAwait(RoutinePromise& promise, const RoutineHandle& handle);

struct RoutinePromise {
  RoutineWait wait;
  RoutineState* state = nullptr;    // set while the scheduler runs it
  std::unique_ptr<Routine> nested;  // a nested routine being stepped by hand

  struct WaitAwaiter {
    RoutinePromise* promise;
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) {
      StampWait(wait);
      promise->wait = std::move(wait);
    }
    void await_resume() const noexcept {}
  };
  struct NestedAwaiter {
    RoutinePromise* promise;
    std::unique_ptr<Routine> child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<>);
    void await_resume() const noexcept {}
  };
  struct HandleAwaiter {
    RoutinePromise* promise;
    std::weak_ptr<RoutineState> other;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const noexcept {}
  };

  // Routine frames come from a pool of small blocks: a warm routine allocates nothing.
  static void* operator new(std::size_t size) { return SmallBlockPool::Allocate(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { SmallBlockPool::Free(frame, size); }

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;

  WaitAwaiter await_transform(NextFrame) { return Make(WaitKind::NextFrame); }
  WaitAwaiter await_transform(WaitForSeconds w) { return Make(WaitKind::ScaledTime, w.seconds); }
  WaitAwaiter await_transform(WaitForSecondsRealtime w) { return Make(WaitKind::RealTime, w.seconds); }
  WaitAwaiter await_transform(WaitUntil w) { return Make(WaitKind::Until, 0, std::move(w.predicate)); }
  WaitAwaiter await_transform(WaitWhile w) { return Make(WaitKind::While, 0, std::move(w.predicate)); }
  WaitAwaiter await_transform(WaitForFixedUpdate) { return Make(WaitKind::FixedUpdate); }
  WaitAwaiter await_transform(WaitForEndOfFrame) { return Make(WaitKind::EndOfFrame); }
  NestedAwaiter await_transform(Routine&& child);
  HandleAwaiter await_transform(const RoutineHandle& handle);

 private:
  WaitAwaiter Make(WaitKind kind, double seconds = 0.0, std::function<bool()> predicate = {}) {
    RoutineWait w;
    w.kind = kind;
    w.seconds = seconds;
    w.predicate = std::move(predicate);
    return WaitAwaiter{this, std::move(w)};
  }
};

}  // namespace detail

// Coroutine return type of routines. Started with Component::StartCoroutine, or stepped by hand
// with MoveNext (waits are then ignored). Prefer member-function routines: a lambda routine must
// not capture by reference anything that dies before the routine ends.
class Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  // Runs the next step; false once the routine has ended (or is empty).
  bool MoveNext();
  bool done() const { return !handle_ || handle_.done(); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  friend struct detail::RoutinePromise;
  friend struct detail::RoutineState;
  friend class detail::RoutineScheduler;

  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  std::coroutine_handle<promise_type> handle_;
};

// Handle of a started routine. co_await on it resumes when that routine ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // True while the routine has steps left and was not stopped.
  bool IsRunning() const;
  // True for a handle that a start gave out (even after the routine ended).
  explicit operator bool() const { return started_; }
  bool operator==(const RoutineHandle& other) const {
    return started_ == other.started_ && !state_.owner_before(other.state_) && !other.state_.owner_before(state_);
  }

 private:
  friend class Component;
  friend struct detail::RoutinePromise;
  friend class detail::RoutineScheduler;
  friend bool detail::RoutineHandleAwait(detail::RoutinePromise& promise, const RoutineHandle& handle);
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)), started_(true) {}

  std::weak_ptr<detail::RoutineState> state_;
  bool started_ = false;
};

// Starts routine on owner (what Component::StartCoroutine does); its first step runs now.
RoutineHandle StartRoutineOn(Component* owner, Routine routine);

inline Routine detail::RoutinePromise::get_return_object() {
  return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}
inline detail::RoutinePromise::NestedAwaiter detail::RoutinePromise::await_transform(Routine&& child) {
  return NestedAwaiter{this, std::make_unique<Routine>(std::move(child))};
}
inline detail::RoutinePromise::HandleAwaiter detail::RoutinePromise::await_transform(const RoutineHandle& handle) {
  return HandleAwaiter{this, handle.state_};
}

}  // namespace engine
