#pragma once

#include "engine/Signal.h"

namespace engine {

// The headless main loop: one Step is one frame.
class Runtime {
 public:
  // One frame of unscaledDt seconds (the frame step when 0 or less), in this order:
  //  1. clocks: frame count, unscaled time, scaled delta = min(dt, maximumDeltaTime) * timeScale;
  //  2. input: Input::BeginFrame, then the RuntimeHooks::inputUpdate hooks;
  //  3. Start of every live component not started yet (also those added during this phase);
  //  4. fixed steps while the fixed clock is behind the scaled clock: FixedUpdate, the physics
  //     step (RuntimeHooks::physicsStep: bodies move, then OnCollisionEnter for contacts that
  //     began, skipping what was destroyed meanwhile), then WaitForFixedUpdate routines;
  //  5. Update;
  //  6. routines waiting for NextFrame, WaitForSeconds(Realtime), WaitUntil, WaitWhile or a
  //     stopped routine;
  //  7. animation: RuntimeHooks::animationUpdate (animators advance), OnAnimatorMove, OnAnimatorIK(0);
  //  8. LateUpdate;
  //  9. WaitForEndOfFrame routines;
  // 10. deferred destroys that are due;
  // 11. the scene load requested during the frame (the last request wins);
  // 12. a quit requested during the frame: OnApplicationQuit on every awake component of an
  //     active object, then everything is destroyed;
  // 13. memory of destroyed objects is freed.
  // Components are called in creation order; only started, live components get the per-frame
  // calls. An exception a callback throws is logged and the frame goes on.
  static void Step(float unscaledDt = 0.0f);
  // Frames at the frame step; stops early once a quit is done.
  static void Run(int frames);
  // As many frames as fit in seconds of real time (at least one for seconds > 0).
  static void RunFor(float seconds);
  // Frame step 1/fps; fps of 0 or less is refused with an error.
  static void SetFrameRate(int fps);
  static int frameRate();
  static float frameStep();

  // Destroys the world in force and makes a new, empty one (World::Create): every object goes
  // (OnDisable/OnDestroy run), routines stop, scenes, templates, time, input, assets and the quit
  // state go with it, the audio drops its clips and levels, the reset hooks run and, last, every
  // instance in engine::Services is dropped. For tests.
  static void Reset();
  // OnApplicationQuit on every active component, then everything is destroyed. Inside a frame it
  // takes effect at the end of that frame (so does Application::Quit).
  static void Quit();
  static bool quitRequested();
  static void SendApplicationPause(bool paused);
  static void SendApplicationFocus(bool focused);
  // True while a frame is being stepped.
  static bool inFrame();
};

// Points where other engine parts join the frame. They belong to the process: they outlive every
// world (a handler an object connects goes with the object).
class RuntimeHooks {
 public:
  // Each hook is raised by the runtime only; others connect through the sink.
  // Start of each frame, after the input update, before Start callbacks.
  static Sink<> inputUpdate();
  // After the FixedUpdate callbacks of each fixed step, with the fixed step.
  static Sink<float> physicsStep();
  // Start of the animation pass, before OnAnimatorMove/OnAnimatorIK.
  static Sink<> animationUpdate();
  // While a world is destroyed (World::Destroy, Runtime::Reset), after every object is gone;
  // raised by the world only.
  static Sink<> reset();
  // After the components' OnApplicationPause, with the paused flag.
  static Sink<bool> applicationPause();

 private:
  friend class Runtime;
  friend class World;
  static Signal<float>& physicsStepSignal();
  static Signal<>& inputUpdateSignal();
  static Signal<>& animationUpdateSignal();
  static Signal<>& resetSignal();
  static Signal<bool>& applicationPauseSignal();
};

}  // namespace engine
