/*
 * Runs coroutines step by step on behalf of components. An await stores in the routine's promise
 * what it waits for, and the scheduler's passes resume the routine once that wait is met. Start
 * takes the coroutine frame over from a Routine and runs the first step at once; Finish destroys
 * the frame, and Compact later drops ended states from the list. In a state, a null owner marks a
 * stopped or ended routine, and executing guards a step still on the stack. A Routine that was not
 * started can be stepped by hand with MoveNext.
 */
#include "engine/Routine.h"

#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/detail/WorldParts.h"

namespace engine {

namespace detail {

// Fixes the end of a timed wait when it begins: at clock 10.0 a wait of 0.5 gets until = 10.5. The
// frame and serial let a pass skip waits that began during itself.
void StampWait(RoutineWait& wait) {
  const TimeState& clock = Parts().clock;
  wait.frame = clock.frameCount;
  wait.serial = Parts().routines.serial();
  if (wait.kind == WaitKind::ScaledTime) wait.until = clock.time + wait.seconds;
  if (wait.kind == WaitKind::RealTime) wait.until = clock.realtime + wait.seconds;
}

// Only logs: on return the coroutine goes to its final suspend point, so Resume sees it as done
// and routines waiting for it go on.
void RoutinePromise::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in a routine: ") + e.what());
  } catch (...) {
    Log::Error("Exception in a routine");
  }
}

// Returning false lets the outer routine go on without suspending. In a scheduled routine the
// child is started on the same owner and runs its first step inside StartRoutineOn; if it has
// ended by then, or could not be started, there is nothing to wait for.
bool RoutinePromise::NestedAwaiter::await_suspend(std::coroutine_handle<>) {
  Routine nestedRoutine = std::move(*child);
  if (promise->state != nullptr && promise->state->owner != nullptr) {
    RoutineHandle handle = StartRoutineOn(promise->state->owner, std::move(nestedRoutine));
    return promise->state != nullptr && RoutineHandleAwait(*promise, handle);
  }
  // Stepped by hand: the nested routine is stepped by the outer one's MoveNext.
  auto nested = std::make_unique<Routine>(std::move(nestedRoutine));
  if (!nested->MoveNext()) return false;
  promise->nested = std::move(nested);
  return true;
}

bool RoutinePromise::HandleAwaiter::await_ready() const noexcept {
  auto o = other.lock();
  return !o || o->finished;
}

void RoutinePromise::HandleAwaiter::await_suspend(std::coroutine_handle<>) {
  promise->wait = RoutineWait{};
  promise->wait.kind = WaitKind::Other;
  promise->wait.other = other;
  StampWait(promise->wait);
  auto o = other.lock();
  // Lets Finish resume this routine directly instead of leaving it to the next frame pass.
  if (o && promise->state != nullptr) o->waiters.push_back(promise->state->self);
}

bool RoutineHandleAwait(RoutinePromise& promise, const RoutineHandle& handle) {
  RoutinePromise::HandleAwaiter awaiter{&promise, handle.state_};
  if (awaiter.await_ready()) return false;
  awaiter.await_suspend({});
  return true;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (owner == nullptr || !routine) return {};
  if (owner->destroying_ || owner->gameObject_ == nullptr || !owner->gameObject_->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + owner->name() + "' is inactive!");
    return {};
  }
  auto state = std::allocate_shared<RoutineState>(SmallBlockAllocator<RoutineState>{});
  state->handle = std::exchange(routine.handle_, {});
  state->owner = owner;
  state->self = state;
  state->handle.promise().state = state.get();
  ++owner->routineCount_;
  routines_.push_back(state);
  RoutineHandle handle(state);
  Resume(state.get());
  return handle;
}

void RoutineScheduler::Resume(RoutineState* state) {
  if (state->finished || state->executing || !state->handle) return;
  state->executing = true;
  state->handle.resume();
  state->executing = false;
  // Stop during the step only cleared the owner; now the step has returned and the frame can be
  // destroyed. Tested before done(), so a routine stopped in its last step does not count as
  // completed.
  if (state->owner == nullptr) {
    Finish(state, false);
  } else if (state->handle.done()) {
    Finish(state, true);
  }
}

void RoutineScheduler::Finish(RoutineState* state, bool completed) {
  if (state->finished) return;
  // Set before the frame is destroyed: destructors of the routine's locals may call back here and
  // must find it ended.
  state->finished = true;
  if (state->owner != nullptr) {
    --state->owner->routineCount_;
    state->owner = nullptr;
  }
  if (state->handle) {
    auto h = std::exchange(state->handle, {});
    h.destroy();
  }
  // After a stop the waiters are not resumed here; a frame pass finds the awaited state finished
  // and resumes them.
  if (!completed) return;
  // Routines waiting for this one go on at once.
  auto waiters = std::move(state->waiters);
  for (const auto& weak : waiters) {
    auto waiter = weak.lock();
    if (!waiter || waiter->finished || waiter->executing || !waiter->handle || waiter->owner == nullptr) continue;
    const RoutineWait& wait = waiter->handle.promise().wait;
    if (wait.kind == WaitKind::Other && wait.other.lock().get() == state) Resume(waiter.get());
  }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (state->finished) return;
  if (state->owner != nullptr) {
    --state->owner->routineCount_;
    state->owner = nullptr;
  }
  // A routine that stops itself ends when its current step returns.
  if (!state->executing) Finish(state.get(), false);
}

void RoutineScheduler::StopAllOf(Component* owner) {
  if (owner == nullptr || owner->routineCount_ == 0) return;
  // Routines started while stopping lie beyond count and keep running.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    if (routines_[i]->owner != owner) continue;
    auto state = routines_[i];  // Stop may start routines, which moves routines_
    Stop(state);
  }
}

namespace {

// whenMissing makes an empty predicate end the wait: true for Until, false for While. A predicate
// that throws counts as true, which ends Until and keeps While waiting.
bool Check(const std::function<bool()>& predicate, bool whenMissing) {
  if (!predicate) return whenMissing;
  try {
    return predicate();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in a routine's wait condition: ") + e.what());
  } catch (...) {
    Log::Error("Exception in a routine's wait condition");
  }
  return true;
}

}  // namespace

void RoutineScheduler::ResumeFramePhase() {
  // A wait begun during this pass is stamped with the same serial: in pass 7 the test 7 < 7 fails,
  // so its condition is first checked in a later pass.
  const uint64_t phase = ++serial_;
  const TimeState& clock = Parts().clock;
  // The states stay in routines_ (which only grows) until Compact at the end of the frame, and a
  // frame never resets the scheduler: a plain pointer keeps them without a count per routine.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState* state = routines_[i].get();
    if (state->finished || state->executing || state->owner == nullptr || !state->handle) continue;
    const RoutineWait& w = state->handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::None:
      case WaitKind::NextFrame: ready = w.frame < clock.frameCount; break;
      // The slack of 1e-6 absorbs rounding in summed frame times: with until = 10.5, a clock of
      // 10.4999995 is enough.
      case WaitKind::ScaledTime: ready = w.frame < clock.frameCount && clock.time >= w.until - 1e-6; break;
      case WaitKind::RealTime: ready = w.frame < clock.frameCount && clock.realtime >= w.until - 1e-6; break;
      case WaitKind::Until: ready = w.serial < phase && Check(w.predicate, true); break;
      case WaitKind::While: ready = w.serial < phase && !Check(w.predicate, false); break;
      // Catches waits that Finish did not resume, such as those on a stopped routine.
      case WaitKind::Other: {
        auto other = w.other.lock();
        ready = !other || other->finished;
        break;
      }
      case WaitKind::FixedUpdate:
      case WaitKind::EndOfFrame: break;
    }
    if (ready) Resume(state);
  }
}

void RoutineScheduler::ResumeFixedPhase() {
  const uint64_t phase = ++serial_;
  // The states stay in routines_ (which only grows) until Compact at the end of the frame, and a
  // frame never resets the scheduler: a plain pointer keeps them without a count per routine.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState* state = routines_[i].get();
    if (state->finished || state->executing || state->owner == nullptr || !state->handle) continue;
    const RoutineWait& w = state->handle.promise().wait;
    // Compares serials and not frames, so a routine that waits again can resume in the next fixed
    // pass even within the same frame.
    if (w.kind == WaitKind::FixedUpdate && w.serial < phase) Resume(state);
  }
}

void RoutineScheduler::ResumeEndOfFramePhase() {
  const uint64_t phase = ++serial_;
  // The states stay in routines_ (which only grows) until Compact at the end of the frame, and a
  // frame never resets the scheduler: a plain pointer keeps them without a count per routine.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState* state = routines_[i].get();
    if (state->finished || state->executing || state->owner == nullptr || !state->handle) continue;
    const RoutineWait& w = state->handle.promise().wait;
    if (w.kind == WaitKind::EndOfFrame && w.serial < phase) Resume(state);
  }
}

// Must not run inside a pass, which relies on indices and plain pointers into routines_.
void RoutineScheduler::Compact() {
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

void RoutineScheduler::Clear() {
  // Moved out first, because destroying frames runs destructors that may reach the scheduler.
  auto all = std::move(routines_);
  routines_.clear();
  routines_.reserve(kReserved);
  for (auto& state : all) {
    if (state->executing) continue;
    if (state->owner != nullptr) {
      --state->owner->routineCount_;
      state->owner = nullptr;
    }
    state->finished = true;
    if (state->handle) std::exchange(state->handle, {}).destroy();
  }
}

}  // namespace detail

bool Routine::MoveNext() {
  if (!handle_ || handle_.done()) return false;
  auto& promise = handle_.promise();
  if (promise.nested) {
    // The nested routine steps first. In the call where it ends, the outer one goes on too.
    if (promise.nested->MoveNext()) return true;
    promise.nested.reset();
  }
  handle_.resume();
  return !handle_.done();
}

bool RoutineHandle::IsRunning() const {
  auto state = state_.lock();
  return state && !state->finished;
}

RoutineHandle StartRoutineOn(Component* owner, Routine routine) {
  return detail::Parts().routines.Start(owner, std::move(routine));
}

}  // namespace engine
