/*
 * Turns queued input events into a per-frame picture of touches, mouse buttons, keys and typed
 * text. InputInjector appends to a pending list, and BeginFrame applies that list to the shared
 * state the Input getters read, so queries between two calls see a steady picture. Queue and
 * picture live in one object reached through state(), with no locking. The keyboard and mouse
 * simulation switches are written at once by their setters, and BeginFrame consults them as it
 * applies each event.
 */
#include "engine/Input.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>

#include "engine/detail/WorldParts.h"

namespace engine {
namespace {

using EventKind = detail::InputEventKind;
using detail::InputEvent;
using State = detail::InputState;

State& state() { return detail::Parts().input; }

bool ValidButton(int button) { return button >= 0 && button < Input::kMouseButtons; }

// The position is stored before the button check, so a press of an invalid or already held button
// still moves the mouse. A repeated press raises no second mouseDown.
void PressButton(State& s, int button, Vector2 position) {
  s.mousePosition = Vector3(position.x, position.y, 0.0f);
  if (!ValidButton(button) || s.mouseHeld[button]) return;
  s.mouseHeld[button] = true;
  s.mouseDown[button] = true;
}

// A release without a matching press moves the mouse but raises no mouseUp.
void ReleaseButton(State& s, int button, Vector2 position) {
  s.mousePosition = Vector3(position.x, position.y, 0.0f);
  if (!ValidButton(button) || !s.mouseHeld[button]) return;
  s.mouseHeld[button] = false;
  s.mouseUp[button] = true;
}

// The result points into the touches vector, so adding or erasing a touch invalidates it.
Touch* FindTouch(State& s, int fingerId) {
  for (auto& t : s.touches) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

void ApplyTouch(State& s, const InputEvent& e) {
  Touch* t = FindTouch(s, e.id);
  bool ending = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
  if (t == nullptr) {
    if (ending) return;
    // An unknown finger is stored as Began whatever phase the event carries, so a touch enters the
    // list with that phase and no delta.
    s.touches.push_back({e.id, e.position, Vector2::zero(), TouchPhase::Began});
    // Only a beginning finger can claim the mouse. One already down when the primary finger lifts
    // does not inherit it.
    if (s.simulateMouse && !s.hasPrimaryFinger) {
      s.hasPrimaryFinger = true;
      s.primaryFinger = e.id;
      PressButton(s, 0, e.position);
    }
    return;
  }
  if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
  if (e.phase == TouchPhase::Began) {
    // A finger that is already down cannot begin again: take it as a move.
    t->phase = TouchPhase::Moved;
  } else {
    t->phase = e.phase;
  }
  // The delta needs the old position, so it is taken before the overwrite: from (2, 2) to (4, 2)
  // gives (2, 0).
  t->deltaPosition = e.position - t->position;
  t->position = e.position;
  if (s.simulateMouse && s.hasPrimaryFinger && s.primaryFinger == e.id) {
    if (ending) {
      // Gives up the claim so that the next finger to begin can drive button 0.
      s.hasPrimaryFinger = false;
      ReleaseButton(s, 0, e.position);
    } else {
      s.mousePosition = Vector3(e.position.x, e.position.y, 0.0f);
    }
  }
}

void Queue(InputEvent e) { state().pending.push_back(std::move(e)); }

// A key press the open keyboard takes: its control character, or none.
char KeyboardControl(KeyCode key) {
  switch (key) {
    case KeyCode::Backspace: return Input::kDeleteCharacter;
    case KeyCode::Return: return Input::kEnterCharacter;
    case KeyCode::Escape: return Input::kCancelCharacter;
    default: return '\0';
  }
}

}  // namespace

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::GetTouch(int i) {
  const auto& touches = state().touches;
  if (i < 0 || i >= static_cast<int>(touches.size())) return {};
  return touches[static_cast<size_t>(i)];
}

const std::vector<Touch>& Input::touches() { return state().touches; }

bool Input::GetMouseButton(int button) { return ValidButton(button) && state().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && state().mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && state().mouseUp[button]; }
Vector3 Input::mousePosition() { return state().mousePosition; }

bool Input::GetKey(KeyCode key) { return state().keysHeld.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return state().keysDown.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return state().keysUp.count(key) > 0; }

void Input::OpenKeyboard() { state().keyboardOpen = true; }
void Input::CloseKeyboard() { state().keyboardOpen = false; }
bool Input::keyboardOpen() { return state().keyboardOpen; }
// The reference is to live state that BeginFrame clears and refills; copy the text to keep it past
// the frame.
const std::string& Input::inputString() { return state().typed; }

bool Input::simulateMouseWithTouches() { return state().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool simulate) { state().simulateMouse = simulate; }

void Input::BeginFrame() {
  State& s = state();
  // Touches that ended last frame have now been visible for one frame. Erasing them before events
  // apply lets the same finger id begin afresh in this one.
  std::erase_if(s.touches,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  // A finger without an event this frame has not moved; ApplyTouch overwrites these values for one
  // that has.
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero();
  }
  std::fill(std::begin(s.mouseDown), std::end(s.mouseDown), false);
  std::fill(std::begin(s.mouseUp), std::end(s.mouseUp), false);
  s.keysDown.clear();
  s.keysUp.clear();
  s.typed.clear();

  // Events apply in their order until one meets a finger, button or key that already changed in
  // this frame; that one and all after it wait for the next frame.
  std::set<std::pair<int, int>> used;
  std::vector<InputEvent> pending = std::move(s.pending);
  // A moved-from vector is valid but not guaranteed empty.
  s.pending.clear();
  size_t applied = 0;
  for (; applied < pending.size(); ++applied) {
    const InputEvent& e = pending[applied];
    // The channel keeps equal ids apart: finger 1, button 1 and key number 1 become {1, 1}, {2, 1}
    // and {3, 1}. Down and up share a channel, so a release collides with its press. Channel 0 is
    // exempt, so moves and text never hold up the queue.
    int channel = 0;
    switch (e.kind) {
      case EventKind::Touch: channel = 1; break;
      case EventKind::MouseDown:
      case EventKind::MouseUp: channel = 2; break;
      case EventKind::KeyDown:
      case EventKind::KeyUp: channel = 3; break;
      case EventKind::MouseMove:
      case EventKind::Text: channel = 0; break;
    }
    // The event takes the slot even if it has no effect: a repeated KeyDown of a held key still
    // defers that key's KeyUp to the next frame.
    if (channel != 0 && !used.insert({channel, e.id}).second) break;
    switch (e.kind) {
      case EventKind::Touch: ApplyTouch(s, e); break;
      case EventKind::MouseDown: PressButton(s, e.id, e.position); break;
      case EventKind::MouseUp: ReleaseButton(s, e.id, e.position); break;
      case EventKind::MouseMove: s.mousePosition = Vector3(e.position.x, e.position.y, 0.0f); break;
      case EventKind::KeyDown: {
        auto key = static_cast<KeyCode>(e.id);
        // The keyboard is consulted when the event applies, not when it was queued.
        if (s.keyboardOpen) {
          if (const char control = KeyboardControl(key); control != '\0') s.typed += control;
        } else if (s.keysHeld.insert(key).second) {
          s.keysDown.insert(key);
        }
        break;
      }
      case EventKind::KeyUp: {
        auto key = static_cast<KeyCode>(e.id);
        // A key whose press the keyboard took was never held, so erase returns 0 and no key up
        // shows.
        if (s.keysHeld.erase(key) > 0) s.keysUp.insert(key);
        break;
      }
      case EventKind::Text:
        if (s.keyboardOpen) s.typed += e.text;
        break;
    }
  }
  // Here applied is the index of the event that stopped the loop, or the queue's size, which
  // leaves nothing to keep.
  s.pending.assign(pending.begin() + static_cast<std::ptrdiff_t>(applied), pending.end());
}

// The simulation switch is a setting rather than input, so it is carried across the wipe.
void Input::Reset() {
  bool simulate = state().simulateMouse;
  state() = State{};
  state().simulateMouse = simulate;
}

void InputInjector::Touch(int fingerId, Vector2 position, TouchPhase phase) {
  Queue({EventKind::Touch, fingerId, position, phase});
}

// Dividing by steps + 1 stops the last move short of the target, leaving the final stretch to
// Ended. With steps at 0 or below there are no moves.
void InputInjector::Swipe(int fingerId, Vector2 from, Vector2 to, int steps) {
  Touch(fingerId, from, TouchPhase::Began);
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps + 1);
    Touch(fingerId, from + (to - from) * t, TouchPhase::Moved);
  }
  Touch(fingerId, to, TouchPhase::Ended);
}

void InputInjector::Tap(int fingerId, Vector2 position) {
  Touch(fingerId, position, TouchPhase::Began);
  Touch(fingerId, position, TouchPhase::Ended);
}

void InputInjector::MouseDown(int button, Vector2 position) { Queue({EventKind::MouseDown, button, position}); }
void InputInjector::MouseUp(int button, Vector2 position) { Queue({EventKind::MouseUp, button, position}); }
void InputInjector::MouseMove(Vector2 position) { Queue({EventKind::MouseMove, 0, position}); }
void InputInjector::KeyDown(KeyCode key) { Queue({EventKind::KeyDown, static_cast<int>(key), {}}); }
void InputInjector::KeyUp(KeyCode key) { Queue({EventKind::KeyUp, static_cast<int>(key), {}}); }

void InputInjector::PressKey(KeyCode key) {
  KeyDown(key);
  KeyUp(key);
}

void InputInjector::Text(std::string_view utf8) {
  InputEvent e{EventKind::Text, 0, {}};
  // The event outlives the call, so it owns a copy of the viewed text.
  e.text = std::string(utf8);
  Queue(std::move(e));
}

int InputInjector::pendingCount() { return static_cast<int>(state().pending.size()); }

}  // namespace engine
