#include "ui/InputControl.h"

#include <algorithm>

#include "engine/Input.h"

namespace ui {

namespace {
engine::Vector3 ScreenPos(engine::Vector2 p) { return {p.x, p.y, 0.0f}; }
}  // namespace

engine::Ref<InputControl>& InputControl::Active() {
  static engine::Ref<InputControl> active;
  return active;
}

engine::Ref<InputControl> InputControl::activeControl() { return Active(); }
bool InputControl::activeButtonDown() { return Active() && Active()->buttonDown; }
bool InputControl::activeMouseButton() { return Active() && Active()->mouseButton; }

InputControl::Touch InputControl::GetTouch(int id) const {
  const int i = GetTouchIndex(id, trackedTouches);
  if (i >= 0) return trackedTouches[i];
  Touch none;
  none.isUp = true;
  return none;
}

int InputControl::GetTouchIndex(int id, const std::vector<Touch>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

int InputControl::GetOrCreateTouchIndex(int id, std::vector<Touch>& list) {
  const int i = GetTouchIndex(id, list);
  if (i >= 0) return i;
  Touch t;
  t.id = id;
  list.push_back(t);
  return static_cast<int>(list.size()) - 1;
}

InputControl::Touch InputControl::firstDownTouch() const {
  for (const Touch& t : trackedTouches) {
    if (t.isDown && !t.isUp) return t;
  }
  return Touch{};
}

bool InputControl::isTrackedTouchDown() const {
  return std::any_of(trackedTouches.begin(), trackedTouches.end(), [](const Touch& t) { return t.isDown && !t.isUp; });
}

void InputControl::Clear() {
  buttonDown = false;
  buttonUp = false;
  mouseButton = false;
  trackedTouches.clear();
}

void InputControl::Awake() {
  buttonDown = false;
  buttonUp = false;
  Active() = engine::Ref<InputControl>(this);
}

void InputControl::OnEnable() { Active() = engine::Ref<InputControl>(this); }

void InputControl::OnPress(bool isPressed) {
  if (isPressed) {
    buttonDown = true;
    mouseButton = true;
  }
  Touch t;
  t.pos = ScreenPos(EventSystem::currentTouchPosition());
  t.id = EventSystem::currentTouchID();
  t.isDown = isPressed;
  t.isUp = !isPressed;
  touches.push_back(t);
  const int i = isPressed ? GetOrCreateTouchIndex(t.id, trackedTouches) : GetTouchIndex(t.id, trackedTouches);
  if (i >= 0) trackedTouches[i] = t;
}

void InputControl::OnDrag(engine::Vector2 /*delta*/) {
  const int id = EventSystem::currentTouchID();
  const engine::Vector3 pos = ScreenPos(EventSystem::currentTouchPosition());
  touches[GetOrCreateTouchIndex(id, touches)].pos = pos;
  const int i = GetTouchIndex(id, trackedTouches);
  if (i >= 0) trackedTouches[i].pos = pos;
}

void InputControl::Update() {
  if (engine::Input::GetMouseButtonUp(0)) {
    buttonUp = true;
    mouseButton = false;
  }
  for (const engine::Touch& touch : engine::Input::touches()) {
    const int i = GetTouchIndex(touch.fingerId, trackedTouches);
    if (i < 0) continue;
    Touch& tracked = trackedTouches[i];
    tracked.pos = ScreenPos(touch.position);
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) tracked.isUp = true;
  }
}

void InputControl::LateUpdate() {
  buttonDown = false;
  buttonUp = false;
  touches.clear();
  std::erase_if(trackedTouches, [](const Touch& t) { return t.isUp; });
  for (Touch& t : trackedTouches) {
    t.isDown = false;
    t.isUp = false;
  }
}

}  // namespace ui
