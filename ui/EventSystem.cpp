#include "ui/EventSystem.h"

#include <utility>

#include "engine/Input.h"
#include "engine/Transform.h"
#include "ui/CanvasScaler.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/UICamera.h"
#include "ui/Widget.h"

namespace ui {

namespace {

bool Contains(const engine::Rect& r, engine::Vector2 p) {
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// The depth of the nearest panel at or above a transform (0 without one): it orders what is drawn
// on top before the widgets' own depths do.
int PanelDepth(const engine::Transform* transform) {
  for (const engine::Transform* t = transform; t != nullptr; t = t->parent().get()) {
    if (auto panel = t->GetComponent<Panel>()) return panel->depth();
  }
  return 0;
}

// Whether a handler on the object moves with its drags itself.
bool TakesDrag(const engine::Ref<engine::GameObject>& target) {
  for (const auto& component : target->GetComponents<engine::Component>()) {
    if (!component || !component->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<EventHandler*>(component.get()); handler && handler->TakesDrag()) return true;
  }
  return false;
}

// The nearest enabled scroll view at or above the object; empty when none.
engine::Ref<ScrollView> ScrollViewAbove(const engine::Ref<engine::GameObject>& target) {
  for (engine::Ref<engine::Transform> t = target->transform(); t; t = t->parent()) {
    if (auto view = t->GetComponent<ScrollView>(); view && view->isActiveAndEnabled()) return view;
  }
  return {};
}

}  // namespace

engine::Ref<engine::GameObject> EventSystem::Raycast(engine::Vector2 screenPoint) {
  // Widgets stand in reference units.
  const engine::Vector3 world = CanvasScaler::ScreenToWorld({screenPoint.x, screenPoint.y, 0.0f});
  const engine::Vector2 point(world.x, world.y);
  engine::Ref<engine::GameObject> best;
  int bestPanel = 0;
  int bestDepth = 0;
  for (const auto& collider : engine::Object::FindObjectsOfType<Collider>()) {
    if (!collider->isActiveAndEnabled()) continue;
    engine::Rect rect;
    int depth = 0;
    if (auto widget = collider->GetComponent<Widget>()) {
      rect = widget->screenRect();
      depth = widget->depth();
    } else {
      const engine::Vector3 p = collider->transform()->position();
      const float w = static_cast<float>(collider->width);
      const float h = static_cast<float>(collider->height);
      rect = engine::Rect(p.x - w * 0.5f, p.y - h * 0.5f, w, h);
    }
    // A widget over the whole reference screen takes the margins around it too.
    if (!Contains(rect, point) && !CanvasScaler::CoversReference(rect)) continue;
    // The one drawn on top wins: the deepest panel, then the deepest widget; among equals the
    // later one.
    const int panel = PanelDepth(collider->transform().get());
    if (!best || panel > bestPanel || (panel == bestPanel && depth >= bestDepth)) {
      best = collider->gameObject();
      bestPanel = panel;
      bestDepth = depth;
    }
  }
  return best;
}

void EventSystem::Reset() {
  pressed_.Reset();
  hovered_.Reset();
  selected_.Reset();
  dragOver_.Reset();
  scrolled_ = 0.0f;
}

// Each send takes the handlers first: a handler may destroy the object or its neighbours.
#define TT_SEND(call)                                                                                         \
  for (const auto& component :                                                                                \
       target ? target->GetComponents<engine::Component>() : std::vector<engine::Ref<engine::Component>>{}) { \
    if (!component || !component->isActiveAndEnabled()) continue;                                             \
    if (auto* handler = dynamic_cast<EventHandler*>(component.get())) handler->call;                          \
  }

void EventSystem::SendPress(engine::Ref<engine::GameObject> target, bool pressed) { TT_SEND(OnPress(pressed)) }
void EventSystem::SendClick(engine::Ref<engine::GameObject> target) { TT_SEND(OnClick()) }
void EventSystem::SendHover(engine::Ref<engine::GameObject> target, bool over) { TT_SEND(OnHover(over)) }
void EventSystem::SendSelect(engine::Ref<engine::GameObject> target, bool selected) { TT_SEND(OnSelect(selected)) }
void EventSystem::SendDrag(engine::Ref<engine::GameObject> target, engine::Vector2 delta) { TT_SEND(OnDrag(delta)) }
void EventSystem::SendDragOver(engine::Ref<engine::GameObject> target, engine::Ref<engine::GameObject> dragged) {
  TT_SEND(OnDragOver(dragged))
}
void EventSystem::SendDragOut(engine::Ref<engine::GameObject> target, engine::Ref<engine::GameObject> dragged) {
  TT_SEND(OnDragOut(dragged))
}
#undef TT_SEND

void EventSystem::PointerDown(engine::Vector2 position) {
  pressed_ = Raycast(position);
  dragOver_ = pressed_;
  scrolled_ = 0.0f;
  if (!(selected_ == pressed_)) SendSelect(std::exchange(selected_, pressed_), false);
  selected_ = pressed_;
  SendPress(pressed_, true);
  SendSelect(pressed_, true);
}

void EventSystem::PointerMove(engine::Vector2 position, engine::Vector2 delta) {
  if (!pressed_) return;
  // Dragged widgets move in reference units.
  if (delta.x != 0.0f || delta.y != 0.0f) {
    const engine::Vector2 moved = delta * (1.0f / CanvasScaler::scale());
    SendDrag(pressed_, moved);
    if (pressed_ && !TakesDrag(pressed_)) {
      if (const engine::Ref<ScrollView> view = ScrollViewAbove(pressed_)) scrolled_ += view->Scroll(moved);
    }
  }
  if (!pressed_) return;
  auto over = Raycast(position);
  if (!(over == dragOver_)) {
    SendDragOut(dragOver_, pressed_);
    dragOver_ = over;
    SendDragOver(dragOver_, pressed_);
  }
}

void EventSystem::PointerUp(engine::Vector2 position) {
  auto pressed = pressed_;
  pressed_.Reset();
  dragOver_.Reset();
  if (!pressed) return;
  SendPress(pressed, false);
  if (scrolled_ <= kClickSlop && Raycast(position) == pressed) SendClick(pressed);
  scrolled_ = 0.0f;
}

void EventSystem::Process() {
  if (engine::Input::touchCount() > 0) {
    scheme_ = ControlScheme::Touch;
    // The first finger drives the screens.
    const engine::Touch touch = engine::Input::GetTouch(0);
    currentTouchId_ = touch.fingerId;
    currentTouchPosition_ = touch.position;
    switch (touch.phase) {
      case engine::TouchPhase::Began: PointerDown(touch.position); break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary: PointerMove(touch.position, touch.deltaPosition); break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled: PointerUp(touch.position); break;
    }
    return;
  }
  const engine::Vector3 mouse3 = engine::Input::mousePosition();
  const engine::Vector2 mouse(mouse3.x, mouse3.y);
  currentTouchId_ = -1;
  currentTouchPosition_ = mouse;
  if (engine::Input::GetMouseButtonDown(0)) {
    scheme_ = ControlScheme::Mouse;
    lastMouse_ = mouse;
    PointerDown(mouse);
  } else if (engine::Input::GetMouseButtonUp(0)) {
    scheme_ = ControlScheme::Mouse;
    PointerUp(mouse);
  } else if (engine::Input::GetMouseButton(0)) {
    // The mouse's move since the last frame, as a finger's delta.
    const engine::Vector2 delta(mouse.x - lastMouse_.x, mouse.y - lastMouse_.y);
    lastMouse_ = mouse;
    PointerMove(mouse, delta);
  }
}

void EventSystemDriver::Update() {
  UICamera::CheckScreenSize();
  EventSystem::Process();
}

}  // namespace ui
