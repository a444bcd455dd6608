#pragma once

#include "engine/Event.h"

namespace engine {

// The headless main loop: one Step is one frame (order in docs/architecture.md).
class Runtime {
 public:
  // One frame of unscaledDt seconds (the frame step when 0 or less).
  static void Step(float unscaledDt = 0.0f);
  // Frames at the frame step; stops early once a quit is done.
  static void Run(int frames);
  // As many frames as fit in seconds of real time (at least one for seconds > 0).
  static void RunFor(float seconds);
  // Frame step 1/fps; fps of 0 or less is refused with an error.
  static void SetFrameRate(int fps);
  static int frameRate();
  static float frameStep();

  // Destroys every object (OnDisable/OnDestroy run), stops routines, clears scenes, templates,
  // time, the quit state, whatever the reset hooks clear (assets, input) and, last, every
  // instance in engine::Services. For tests.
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

// Points where other engine parts join the frame. These survive Reset.
class RuntimeHooks {
 public:
  // Start of each frame, after the input update, before Start callbacks.
  static Event<>& inputUpdate();
  // After the FixedUpdate callbacks of each fixed step, with the fixed step.
  static Event<float>& physicsStep();
  // Start of the animation pass, before OnAnimatorMove/OnAnimatorIK.
  static Event<>& animationUpdate();
  // During Runtime::Reset, after every object is gone.
  static Event<>& reset();
  // After the components' OnApplicationPause, with the paused flag.
  static Event<bool>& applicationPause();
};

}  // namespace engine
