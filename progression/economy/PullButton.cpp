/*
 * A handle dragged up and down inside a container that clicks when let go in the lower half.
 * Dragging updates buttonPressed, releasing reads it to choose between onClick and
 * onPressed(false), and Update then eases the handle back to the position stored in Awake.
 */
#include "progression/economy/PullButton.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/UICamera.h"

void PullButton::Awake() {
  if (!target) target = GetComponent<ui::Widget>();
  if (target) restPosition_ = target->transform()->localPosition();
}

void PullButton::DragTo(float worldY) {
  returning_ = false;
  if (!target || !container) return;
  const auto corners = container->worldCorners();
  const float bottom = std::min(corners[0].y, corners[1].y);
  const float top = std::max(corners[0].y, corners[1].y);
  const float y = std::clamp(worldY, bottom, top);
  // The middle still counts as pressed: between 0 and 10, a y of 5 is pressed and 5.1 is not.
  const bool pressed = std::fabs(y - bottom) <= std::fabs(top - bottom) * 0.5f;
  // Reported only when the state flips, not on each drag event.
  if (pressed != buttonPressed && onPressed) onPressed(pressed);
  buttonPressed = pressed;
  engine::Vector3 p = target->transform()->position();
  p.y = y;
  target->transform()->SetPosition(p);
}

void PullButton::OnDrag(engine::Vector2) {
  const engine::Vector2 touch = ui::EventSystem::currentTouchPosition();
  const engine::Ref<engine::Camera> camera = ui::UICamera::currentCamera();
  const engine::Vector3 screen(touch.x, touch.y, 0);
  DragTo(ui::UICamera::ScreenToWorld(camera, screen).y);
}

void PullButton::OnPress(bool isPressed) {
  if (isPressed) {
    buttonPressed = false;
    returning_ = false;
    return;
  }
  if (buttonPressed) {
    if (onClick) onClick();
  } else if (onPressed) {
    onPressed(false);
  }
  buttonPressed = false;
  returning_ = true;
}

void PullButton::Update() {
  if (!returning_ || !target) return;
  const engine::Ref<engine::Transform> t = target->transform();
  // Covers a share of the remaining distance each frame, so the handle slows as it nears rest. The
  // clamp to 1 stops a long frame from overshooting.
  const float f = std::clamp(engine::Time::deltaTime() * returnSpeed, 0.0f, 1.0f);
  const engine::Vector3 p = t->localPosition();
  t->SetLocalPosition(p + (restPosition_ - p) * f);
}
