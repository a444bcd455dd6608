#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace ui {

// Marks the camera that draws the screens; widgets' world positions are in its space.
class UICamera : public engine::Component {
 public:
  // The camera on the first live, enabled UICamera's object, or an empty handle.
  static engine::Ref<engine::Camera> currentCamera();

  UICamera();
  ~UICamera() override;
  UICamera(const UICamera&) = delete;
  UICamera& operator=(const UICamera&) = delete;

  // Raised once the screen's size has changed (checked every frame by the event system). The
  // event and the size last seen are kept in engine::Services: an engine reset drops both, with
  // the handlers.
  static engine::Sink<> onScreenResize();
  // A screen point (pixels) in the screens' world: through the camera when there is one, else
  // through the canvas scaler (reference units).
  static engine::Vector3 ScreenToWorld(const engine::Ref<engine::Camera>& camera, engine::Vector3 screen);
  static void CheckScreenSize();

 private:
  friend struct ScreenResizeForTests;
  static engine::Signal<>& screenResized();
};

}  // namespace ui
