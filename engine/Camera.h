#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

// A camera's projection between world and screen (pixels, origin bottom left; z is the depth
// in world units along the camera's forward). Nothing is drawn.
class Camera : public Component {
 public:
  // The first enabled camera on an active object named "Main Camera", or an empty handle.
  static Ref<Camera> main();

  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // Width over height of the screen.
  float aspect() const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The screen point's z is the depth in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

 private:
  // Half the view's size at depth `depth`.
  void HalfExtents(float depth, float& halfWidth, float& halfHeight) const;
};

}  // namespace engine
