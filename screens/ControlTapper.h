#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

// Taps the screens' controls as a player's finger does: a mouse press and release at the drawn
// centre of the named control, queued through the engine's input, so that the event system
// hit-tests the widget tree and sends the click. A control is named by its object's name or by a
// path "Screen/Control" (each name found at any depth below the one before it). The headless
// commands drive the game with it, one step at a time: tap a control (as soon as it can be
// tapped), then wait for what should follow.
class ControlTapper {
 public:
  // Frames a step waits for its control to become tappable, and then for what should follow.
  static constexpr int kDefaultFrames = 600;
  // The exit status of a command stopped by a control it could not tap.
  static constexpr int kStopExitCode = 3;

  enum class State { Idle, Tapping, Waiting, Done, Failed };

  // The object of a control, active or not; empty when there is none.
  static engine::Ref<engine::GameObject> Find(std::string_view control);
  // Where the control would be tapped, in screen pixels: the centre of its widget as the screen
  // painter draws it. Empty, with the reason in `why`, when it is missing, hidden, off the
  // screen, disabled (no enabled collider, or its button disabled) or covered by another control.
  static std::optional<engine::Vector2> Locate(std::string_view control, std::string* why);
  // The same for a control already found.
  static std::optional<engine::Vector2> Locate(const engine::Ref<engine::GameObject>& control, std::string* why);
  // Queues the press and (in the next frame) the release at the control's centre; false, with
  // the reason in `why`, when it cannot be tapped now.
  static bool TapNow(std::string_view control, std::string* why);
  static bool TapNow(const engine::Ref<engine::GameObject>& control, std::string* why);
  // Whether the named screen is on top: the top layer of the scene's navigation stack has the
  // name, or an object of that name (a dialog, a layer of the match scene) is active.
  static bool ScreenOnTop(std::string_view screen);
  // The object's path from its root ("Root/Screen/Control").
  static std::string PathOf(const engine::Ref<engine::GameObject>& object);
  // The screen on top now, for messages: the navigation's top layer, else the scene's name.
  static std::string CurrentScreen();
  // Stops the command: the message goes to the log as an error and to the report, and the game
  // quits with kStopExitCode.
  static void Stop(const std::string& message);

  // Starts a step: taps the control as soon as it can be tapped (and stands still), then waits
  // until `until` holds (by default: the screen `next` is on top). A control scrolled out of its
  // scroll view is first brought into view by dragging the list (a press, moves and a release,
  // as a finger swipes it); the step fails, saying why, when the list cannot bring it in. Each
  // wait lasts at most `frames` frames.
  void Tap(std::string control, std::string next, std::function<bool()> until = {}, int frames = kDefaultFrames);
  // Starts a step that presses a key (Escape is the back key), then waits as Tap does.
  void PressKey(engine::KeyCode key, std::string keyName, std::string next, std::function<bool()> until = {},
                int frames = kDefaultFrames);
  // Starts a step that only waits for the screen `next` (or `until`).
  void WaitFor(std::string next, std::function<bool()> until = {}, int frames = kDefaultFrames);
  // Runs the step on by a frame (call once a frame): Tapping or Waiting while it runs, Done once
  // what should follow holds, Failed (error() says why, naming the control and the screen) when
  // its frames ran out. Idle before any step, and again after Done or Failed were returned once.
  State Update();
  bool busy() const { return state_ == State::Tapping || state_ == State::Waiting; }
  const std::string& error() const { return error_; }
  const std::string& control() const { return control_; }

 private:
  // Mouse moves of one drag stroke, a frame each, and the strokes a step may take.
  static constexpr int kStrokeMoves = 8;
  static constexpr int kMaxStrokes = 20;

  // A drag of a list, in screen pixels, and how far it has gone (0: not pressed yet).
  struct Stroke {
    engine::Vector2 from, to;
    int step = 0;
  };

  static bool OutOfView(const engine::Ref<engine::GameObject>& control);
  // The drag that brings the control into its list's clip; empty, with why, when none can.
  static std::optional<Stroke> PlanStroke(const engine::Ref<engine::GameObject>& control, std::string* why);
  // Runs the stroke on by a frame; false once its release has been applied.
  bool RunStroke();

  State state_ = State::Idle;
  std::string control_;
  std::string pressed_;  // what the error names: "tapping X" or "pressing K"
  std::string next_;
  std::function<bool()> until_;
  int frames_ = 0;
  int left_ = 0;
  std::string error_;
  std::string why_;
  std::optional<engine::Vector2> lastCentre_;
  bool delivered_ = false;
  std::optional<Stroke> stroke_;
  int strokes_ = 0;

  bool Reached() const;
};
