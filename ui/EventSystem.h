#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

namespace ui {

// Touch and mouse events of the screens. Components implement the handlers they need.
class EventHandler {
 public:
  virtual ~EventHandler() = default;
  virtual void OnPress(bool /*isPressed*/) {}
  virtual void OnClick() {}
  virtual void OnHover(bool /*isOver*/) {}
  virtual void OnSelect(bool /*selected*/) {}
  virtual void OnDrag(engine::Vector2 /*delta*/) {}
  virtual void OnDragOver(engine::Ref<engine::GameObject> /*dragged*/) {}
  virtual void OnDragOut(engine::Ref<engine::GameObject> /*dragged*/) {}
  // Whether the handler moves with its drags itself; a drag on an object without such a handler
  // scrolls the scroll view it lies in instead.
  virtual bool TakesDrag() const { return false; }
};

// The touch area of a scene object: the rectangle of its widget (or its own size when it has no
// widget). Only objects with an enabled collider receive touches.
class Collider : public engine::Component {
 public:
  int width = 0;
  int height = 0;
};

// Turns the engine's touches and mouse clicks into events on the touched objects. A scene with
// screens holds one EventSystemDriver that runs it every frame. A drag (a finger, or the mouse
// with its button held) on an object inside a scroll view scrolls that view, unless a handler of
// the object takes the drag itself; a press that scrolled the view further than kClickSlop sends
// no click when it is released.
class EventSystem {
 public:
  enum class ControlScheme { Mouse, Touch, Controller };
  // Reference units a press may scroll its view and still click.
  static constexpr float kClickSlop = 12.0f;

  // Reads this frame's input and sends the events.
  static void Process();
  // The topmost object with an enabled collider under a screen point: the deepest panel above it
  // first, then its widget's depth, as they are drawn.
  static engine::Ref<engine::GameObject> Raycast(engine::Vector2 screenPoint);

  static engine::Ref<engine::GameObject> pressedObject() { return pressed_; }
  // The object of the last press: a press elsewhere (or on nothing) deselects it first.
  static engine::Ref<engine::GameObject> selectedObject() { return selected_; }
  static engine::Ref<engine::GameObject> hoveredObject() { return hovered_; }
  static ControlScheme currentScheme() { return scheme_; }
  // The touch of the event being sent: its finger id (-1 for the mouse) and screen position.
  static int currentTouchID() { return currentTouchId_; }
  static engine::Vector2 currentTouchPosition() { return currentTouchPosition_; }
  static void Reset();

  // Sends an event to every handler on the object (nothing for a missing object).
  static void SendPress(engine::Ref<engine::GameObject> target, bool pressed);
  static void SendClick(engine::Ref<engine::GameObject> target);
  static void SendHover(engine::Ref<engine::GameObject> target, bool over);
  static void SendSelect(engine::Ref<engine::GameObject> target, bool selected);
  static void SendDrag(engine::Ref<engine::GameObject> target, engine::Vector2 delta);
  static void SendDragOver(engine::Ref<engine::GameObject> target, engine::Ref<engine::GameObject> dragged);
  static void SendDragOut(engine::Ref<engine::GameObject> target, engine::Ref<engine::GameObject> dragged);

 private:
  static void PointerDown(engine::Vector2 position);
  static void PointerMove(engine::Vector2 position, engine::Vector2 delta);
  static void PointerUp(engine::Vector2 position);

  static inline engine::Ref<engine::GameObject> pressed_;
  static inline engine::Ref<engine::GameObject> hovered_;
  static inline engine::Ref<engine::GameObject> selected_;
  static inline engine::Ref<engine::GameObject> dragOver_;
  static inline float scrolled_ = 0.0f;  // how far the press scrolled its view
  static inline engine::Vector2 lastMouse_;
  static inline ControlScheme scheme_ = ControlScheme::Touch;
  static inline int currentTouchId_ = -1;
  static inline engine::Vector2 currentTouchPosition_;
};

// Runs the event system once a frame.
class EventSystemDriver : public engine::Component {
 public:
  void Update() override;
  void OnDestroy() override { EventSystem::Reset(); }
};

}  // namespace ui
