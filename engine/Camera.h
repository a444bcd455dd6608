#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Turn.h"
#include "engine/math/Vector3.h"

namespace engine {

// A camera's projection between world and screen (pixels, origin bottom left; z is the depth
// in world units along the camera's forward). Nothing is drawn.
class Camera : public Component {
 public:
  // The first enabled camera on an active object named "Main Camera", or an empty handle.
  static Ref<Camera> main();
  // Every live camera, in the order made.
  static const std::vector<Camera*>& all();

  Camera();
  ~Camera() override;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // The part of the screen the camera draws into, in viewport units (0 to 1 from the bottom left).
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
  // What the camera clears before it draws: its background colour, or only depth (drawing over
  // what is already on screen).
  enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
  ClearFlags clearFlags = ClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};

  // Width over height of the camera's part of the screen.
  float aspect() const;
  // Size of the camera's part of the screen in pixels.
  float pixelWidth() const;
  float pixelHeight() const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The screen point's z is the depth in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // Viewport points run from 0 to 1 across the camera's rect; z passes through.
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // The ray from the camera through a screen point (from the camera's position in perspective,
  // from the near plane's point along the forward axis when orthographic).
  Ray ScreenPointToRay(Vector3 screen) const;

 private:
  // Half the view's size at depth `depth`.
  void HalfExtents(float depth, float& halfWidth, float& halfHeight) const;
  // tan of half the field of view, and the turns of the world rotation and of its inverse, kept
  // for the values they were worked out from (labels map points through the camera every frame).
  float TanHalfFieldOfView() const;
  const Turn& TurnOf(Quaternion rotation, bool inverse) const;
  mutable float tanFov_ = 0.0f;
  mutable float tanHalf_ = 0.0f;
  mutable bool tanValid_ = false;
  mutable Quaternion turnRotation_;
  mutable Turn turn_;
  mutable Turn inverseTurn_;
  mutable bool turnValid_ = false;
};

}  // namespace engine
