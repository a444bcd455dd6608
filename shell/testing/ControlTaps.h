#pragma once

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "screens/ControlTapper.h"
#include "ui/EventSystem.h"
#include "ui/ScreenPainter.h"
#include "ui/Widget.h"

// Taps for the tests, over the game's own ControlTapper: a tap at a control's drawn centre, run
// through its frames at once, and a tap just beside it.
namespace control_taps {

inline bool IsSelfOrBelow(const engine::Ref<engine::GameObject>& hit, const engine::Ref<engine::GameObject>& target) {
  return hit && target && (hit == target || hit->transform()->IsChildOf(target->transform()));
}

// Press and release at a screen point, a frame each.
inline void TapAt(engine::Vector2 at) {
  engine::InputInjector::MouseMove(at);
  engine::InputInjector::MouseDown(0, at);
  engine::InputInjector::MouseUp(0, at);
  while (engine::InputInjector::pendingCount() > 0) engine::Runtime::Step();
  engine::Runtime::Step();
}

// Taps the control at its exact path ("Root/Screen/Control") at its drawn centre and runs the
// frames of the press and the release; what kept the tap from it, naming the control, when it
// could not.
inline std::string Tap(const std::string& path) {
  std::string why;
  if (!ControlTapper::TapNow(engine::GameObject::Find(path), &why)) return path + ": " + why;
  while (engine::InputInjector::pendingCount() > 0) engine::Runtime::Step();
  engine::Runtime::Step();
  return {};
}

// A point just outside the control's drawn rectangle that reaches neither it nor anything below
// it (an empty spot when there is one); none when every side is the control's own.
inline std::optional<engine::Vector2> JustOutside(const engine::Ref<engine::GameObject>& control) {
  const engine::Ref<ui::Widget> widget = control ? control->GetComponent<ui::Widget>() : engine::Ref<ui::Widget>();
  if (!widget) return std::nullopt;
  const engine::Rect r = ui::ScreenPainter::ScreenRectOf(*widget);
  constexpr float kGap = 6.0f;
  const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
  const engine::Vector2 sides[] = {
      {cx, r.y - kGap}, {cx, r.y + r.height + kGap}, {r.x - kGap, cy}, {r.x + r.width + kGap, cy}};
  std::optional<engine::Vector2> taken;
  for (const engine::Vector2& p : sides) {
    const engine::Ref<engine::GameObject> hit = ui::EventSystem::Raycast(p);
    if (IsSelfOrBelow(hit, control)) continue;
    if (!hit) return p;
    if (!taken) taken = p;
  }
  return taken;
}

// A drag with the mouse's button held: press, `steps` moves along the line, release; a frame each.
inline void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 8) {
  engine::InputInjector::MouseMove(from);
  engine::InputInjector::MouseDown(0, from);
  engine::Runtime::Step();
  for (int i = 1; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    engine::InputInjector::MouseMove({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    engine::Runtime::Step();
  }
  engine::InputInjector::MouseUp(0, to);
  while (engine::InputInjector::pendingCount() > 0) engine::Runtime::Step();
  engine::Runtime::Step();
}

// The back key: down, and up in the next frame.
inline void PressEscape() {
  engine::InputInjector::PressKey(engine::KeyCode::Escape);
  while (engine::InputInjector::pendingCount() > 0) engine::Runtime::Step();
  engine::Runtime::Step();
}

}  // namespace control_taps
