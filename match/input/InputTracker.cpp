#include "match/input/InputTracker.h"

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "ui/EventSystem.h"
#include "ui/InputControl.h"

namespace {
engine::Vector3 ToViewport(engine::Vector3 screen) {
  if (const engine::Ref<engine::Camera> camera = engine::Camera::main()) return camera->ScreenToViewportPoint(screen);
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  return {w > 0.0f ? screen.x / w : 0.0f, h > 0.0f ? screen.y / h : 0.0f, screen.z};
}
}  // namespace

bool InputTracker::isInsideViewportArea(engine::Vector3 p) const {
  return p.x >= viewportArea.xMin() && p.x <= viewportArea.xMax() && p.y >= viewportArea.yMin() &&
         p.y <= viewportArea.yMax();
}

bool InputTracker::CanStartAt(engine::Vector3 screenPos) const {
  if (!isInsideViewportArea(ToViewport(screenPos))) return false;
  const engine::Ref<engine::GameObject> hit = ui::EventSystem::Raycast({screenPos.x, screenPos.y});
  return !hit || hit->GetComponent<ui::InputControl>();
}

bool InputTracker::GetIsButtonDown() {
  if (trackingTouch_) return false;
  trackingFingerId = -1;
  if (engine::Input::touchCount() > 0) {
    for (const engine::Touch& touch : engine::Input::touches()) {
      if (touch.phase != engine::TouchPhase::Began) continue;
      if (!CanStartAt({touch.position.x, touch.position.y, 0.0f})) continue;
      trackingFingerId = touch.fingerId;
      trackingTouch_ = true;
    }
  } else if (engine::Input::GetMouseButtonDown(0) && CanStartAt(engine::Input::mousePosition())) {
    trackingTouch_ = true;
  }
  if (!trackingTouch_) return false;
  firstTouchPosition_ = MousePosition();
  return true;
}

bool InputTracker::GetIsButtonUp() {
  if (!trackingTouch_) return false;
  if (engine::Input::touchCount() > 0) {
    engine::Touch touch;
    if (GetTrackedTouch(touch) &&
        (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)) {
      trackingTouch_ = false;
      return true;
    }
    return false;
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    trackingTouch_ = false;
    return true;
  }
  return false;
}

bool InputTracker::isMouseDown() {
  GetIsButtonDown();
  GetIsButtonUp();
  return trackingTouch_;
}

bool InputTracker::GetTrackedTouch(engine::Touch& touch) const {
  for (const engine::Touch& t : engine::Input::touches()) {
    if (t.fingerId == trackingFingerId) {
      touch = t;
      return true;
    }
  }
  touch = engine::Touch{};
  return false;
}

engine::Vector3 InputTracker::MousePosition() const {
  engine::Touch touch;
  if (engine::Input::touchCount() > 0 && GetTrackedTouch(touch)) return {touch.position.x, touch.position.y, 0.0f};
  return engine::Input::mousePosition();
}

engine::Vector3 InputTracker::viewportPosition() {
  GetIsButtonDown();
  GetIsButtonUp();
  const engine::Vector3 v = ToViewport(MousePosition());
  const float w = viewportArea.width != 0.0f ? viewportArea.width : 1.0f;
  const float h = viewportArea.height != 0.0f ? viewportArea.height : 1.0f;
  return {(v.x - viewportArea.xMin()) / w, (v.y - viewportArea.yMin()) / h, v.z};
}
