#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/detail/WorldParts.h"

namespace engine {
namespace {

detail::RuntimeState& State() { return detail::Parts().runtime; }

void DoQuit() {
  auto& objects = detail::Parts().objects;
  State().quitDone = true;
  objects.SendQuit();
  objects.DestroyAll();
  objects.Cleanup();
}

}  // namespace

void Runtime::Step(float unscaledDt) {
  auto& state = State();
  if (state.inFrame) {
    Log::Error("Runtime::Step called inside a frame");
    return;
  }
  if (!(unscaledDt > 0.0f) || !std::isfinite(unscaledDt)) unscaledDt = frameStep();
  detail::WorldParts& parts = detail::Parts();
  auto& objects = parts.objects;
  auto& routines = parts.routines;
  auto& clock = parts.clock;
  state.inFrame = true;

  clock.frameCount += 1;
  clock.unscaledDeltaTime = unscaledDt;
  clock.unscaledTime += unscaledDt;
  clock.realtime += unscaledDt;
  clock.deltaTime = std::min(unscaledDt, clock.maximumDeltaTime) * clock.timeScale;
  clock.time += clock.deltaTime;
  clock.smoothDeltaTime = clock.frameCount == 1
                              ? clock.deltaTime
                              : clock.smoothDeltaTime + (clock.deltaTime - clock.smoothDeltaTime) * 0.2f;

  Input::BeginFrame();
  RuntimeHooks::inputUpdateSignal().Raise();
  objects.RunStarts();

  // Fixed steps catch the fixed clock up with the scaled clock.
  const int maxSteps = static_cast<int>(std::ceil(clock.maximumDeltaTime / clock.fixedDeltaTime)) + 1;
  int steps = 0;
  while (clock.fixedTime + clock.fixedDeltaTime <= clock.time + 1e-7) {
    if (steps == maxSteps) {
      clock.fixedTime = clock.time;
      break;
    }
    clock.fixedTime += clock.fixedDeltaTime;
    clock.inFixedStep = true;
    objects.RunFixedUpdates();
    RuntimeHooks::physicsStepSignal().Raise(clock.fixedDeltaTime);
    routines.ResumeFixedPhase();
    clock.inFixedStep = false;
    ++steps;
  }

  objects.RunUpdates();
  routines.ResumeFramePhase();
  RuntimeHooks::animationUpdateSignal().Raise();
  objects.RunAnimationPass();
  objects.RunLateUpdates();
  routines.ResumeEndOfFramePhase();
  objects.ProcessPendingDestroys();
  SceneManager::ProcessPendingLoad();
  state.inFrame = false;
  if (Application::quitRequested()) state.quitPending = true;
  if (state.quitPending) {
    state.quitPending = false;
    DoQuit();
  }
  objects.Cleanup();
}

void Runtime::Run(int frames) {
  for (int i = 0; i < frames && !quitRequested(); ++i) Step();
}

void Runtime::RunFor(float seconds) {
  if (!(seconds > 0.0f)) return;
  const double exact = static_cast<double>(seconds) * State().fps;
  Run(std::max(1, static_cast<int>(std::floor(exact + 1e-6))));
}

void Runtime::SetFrameRate(int fps) {
  if (fps <= 0) {
    Log::Error("Frame rate must be above 0, not " + std::to_string(fps));
    return;
  }
  State().fps = fps;
}

int Runtime::frameRate() { return State().fps; }
float Runtime::frameStep() { return 1.0f / static_cast<float>(State().fps); }

void Runtime::Reset() {
  auto& state = State();
  if (state.inFrame) {
    Log::Error("Runtime::Reset called inside a frame");
    return;
  }
  World::Create();
}

void Runtime::Quit() {
  auto& state = State();
  if (state.quitDone) return;
  if (state.inFrame) {
    state.quitPending = true;
    return;
  }
  DoQuit();
}

bool Runtime::quitRequested() { return State().quitDone || State().quitPending; }

void Runtime::SendApplicationPause(bool paused) {
  detail::Parts().objects.SendPause(paused);
  RuntimeHooks::applicationPauseSignal().Raise(paused);
}
void Runtime::SendApplicationFocus(bool focused) { detail::Parts().objects.SendFocus(focused); }
bool Runtime::inFrame() { return State().inFrame; }

Signal<bool>& RuntimeHooks::applicationPauseSignal() {
  static Signal<bool> signal;
  return signal;
}
Sink<bool> RuntimeHooks::applicationPause() { return applicationPauseSignal().sink(); }
Signal<>& RuntimeHooks::inputUpdateSignal() {
  static Signal<> signal;
  return signal;
}
Sink<> RuntimeHooks::inputUpdate() { return inputUpdateSignal().sink(); }
Signal<float>& RuntimeHooks::physicsStepSignal() {
  static Signal<float> signal;
  return signal;
}
Sink<float> RuntimeHooks::physicsStep() { return physicsStepSignal().sink(); }
Signal<>& RuntimeHooks::animationUpdateSignal() {
  static Signal<> signal;
  return signal;
}
Sink<> RuntimeHooks::animationUpdate() { return animationUpdateSignal().sink(); }
Signal<>& RuntimeHooks::resetSignal() {
  static Signal<> signal;
  return signal;
}
Sink<> RuntimeHooks::reset() { return resetSignal().sink(); }

}  // namespace engine
