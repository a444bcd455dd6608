#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin bottom left
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// Keys the game reads; Escape is the phone's back key.
enum class KeyCode {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Comma = 44,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  UpArrow = 273,
  DownArrow,
  RightArrow,
  LeftArrow,
};

// The input state of the current frame. It changes only at the start of a frame (BeginFrame,
// run by the runtime), from what InputInjector queued since. Main thread only.
class Input {
 public:
  static constexpr int kMouseButtons = 3;

  static int touchCount();
  // The touch at index i (0 .. touchCount() - 1); a default touch for any other index.
  static Touch GetTouch(int i);
  static const std::vector<Touch>& touches();

  // Held, went down this frame, went up this frame. Buttons 0 (primary), 1, 2.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels, z 0.
  static Vector3 mousePosition();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // The keyboard of text entry (a phone's on-screen keyboard; a window's typing). Open, the text
  // typed reaches inputString(), and the keys Backspace, Return and Escape reach it as
  // kDeleteCharacter, kEnterCharacter and kCancelCharacter: the keyboard takes every key press
  // then, so none counts as a key (a key held from before still goes up). Closed, typed text is
  // dropped.
  static constexpr char kDeleteCharacter = '\b';
  static constexpr char kEnterCharacter = '\n';
  static constexpr char kCancelCharacter = '\x1b';
  static void OpenKeyboard();
  static void CloseKeyboard();
  static bool keyboardOpen();
  // The text typed in this frame (UTF-8, with the keyboard's controls above); empty when none.
  static const std::string& inputString();

  // When set (the default) the first finger down also drives mouse button 0 and the mouse position.
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool simulate);

  // Starts a frame: ended touches leave, the others turn stationary, this-frame flags clear, then
  // queued events apply in order, up to the first one for a finger, button or key that already
  // changed in this frame; it and the rest wait for the next frame. So a press and its release
  // never fall in one frame, and events keep their order.
  static void BeginFrame();
  // Drops all state and queued events (tests).
  static void Reset();
};

// Queues input for the next frames (tests, and the headless game's scripted player).
class InputInjector {
 public:
  // A touch event. Moved or Stationary for an unknown finger begins it; an end for an unknown
  // finger is ignored.
  static void Touch(int fingerId, Vector2 position, TouchPhase phase);
  // Began, then `steps` moves along the straight line, then Ended at `to`: steps + 2 frames.
  static void Swipe(int fingerId, Vector2 from, Vector2 to, int steps);
  // Began, then Ended at the same place: two frames.
  static void Tap(int fingerId, Vector2 position);

  static void MouseDown(int button, Vector2 position);
  static void MouseUp(int button, Vector2 position);
  static void MouseMove(Vector2 position);

  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  // Down, then up in the following frame.
  static void PressKey(KeyCode key);
  // Text typed on the keyboard (UTF-8; kDeleteCharacter deletes): it reaches inputString() in the
  // next frame when the keyboard is open then. All the text of a frame arrives together.
  static void Text(std::string_view utf8);

  // Events not yet applied.
  static int pendingCount();
};

}  // namespace engine
