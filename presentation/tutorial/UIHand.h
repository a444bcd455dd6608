#pragma once

#include <functional>
#include <vector>

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class TrailRenderer;
class Transform;
}  // namespace engine
namespace ui {
class Sprite;
}
class SwipeTrail;

// The swipe hand of the tutorials: a hand that sweeps again and again between the overlay points
// of two world points (straight or arched), a line growing behind it, a fading trail and the
// swipe shape, all on real time. Its line, marks and trail are siblings of the hand's object.
class UIHand : public engine::Component {
 public:
  using OnHandComplete = std::function<void()>;

  engine::Ref<ui::Sprite> trail;  // the line from the start towards the hand
  engine::Ref<ui::Sprite> endSprite;
  engine::Ref<ui::Sprite> startSprite;
  std::vector<engine::Ref<ui::Sprite>> spriteThatChangeColor;
  engine::Ref<SwipeTrail> swipeTrail;
  engine::Ref<engine::TrailRenderer> trailRend;
  engine::Ref<ui::Sprite> handSprite;
  engine::Ref<ui::Sprite> mSprite;
  engine::Ref<engine::Transform> mTransform;
  engine::Vector3 origin;     // start of the path, a world point
  engine::Vector3 direction;  // start to end, overlay units
  engine::Ref<engine::Camera> camWorld;
  engine::Ref<engine::Camera> camUI;
  float time = 0.0f;  // progress of the sweep, 0 to 1
  OnHandComplete onComplete;
  bool useTrail = false;
  bool useHermite = false;
  float duration = 1.0f;  // seconds per sweep; must be positive
  bool pingPongAlpha = false;
  float pingPongLength = 0.5f;
  bool pingPongHeight = false;
  float pingPongHeightLength = 0.5f;
  bool useLine = false;
  FloatRange alphaRange{0.0f, 1.0f};
  FloatRange heightRange{0.4f, 0.75f};
  engine::Ref<engine::Transform> trail_;
  engine::Vector3 ortoDirection;
  float ortoRadius = 0.0f;
  float cachedTrailTime = 0.0f;
  int setTimeAfter = -1;
  engine::Vector3 offset;

  // Shows the hand sweeping from one world point to another; a non-zero ortoRadius arches the
  // path (widest in the middle).
  void PointFromTo(engine::Vector3 from, engine::Vector3 to, float newOrtoRadius);
  void Hide(bool shouldHide);
  // Recolours the sprites of spriteThatChangeColor, each keeping its alpha.
  void SetColor(engine::Color colour);
  // Places the hand and its parts for the current time.
  void UpdatePosition();

  // Takes its transform, sprite and the cameras.
  void Awake() override;
  void Update() override;

  // n - |clamp(x - 2n floor(x / 2n), 0, 2n) - n|: 0 up to n and back over 2n.
  static float PingPong(float x, float n);

 private:
  void TakeParts();
  engine::Vector3 ToOverlay(engine::Vector3 world) const;
  bool durationReported_ = false;
};
