/*
 * Moves a hand over the HUD from one scene point to another, again and again, to show a swipe.
 * PointFromTo converts the points and fixes the direction, Update advances a time from 0 to 1 in
 * real time, and UpdatePosition derives the position, trail, height and alpha from it. The start
 * point is converted anew on each update, while the direction stays as it was when the sweep was
 * set.
 */
#include "presentation/tutorial/UIHand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/math/MathEx.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "presentation/hud/SwipeTrail.h"
#include "ui/Sprite.h"
#include "ui/UICamera.h"

namespace {

// A world point in a transform's parent coordinates (the point itself without a parent).
engine::Vector3 InParent(const engine::Transform& t, engine::Vector3 world) {
  const engine::Ref<engine::Transform> parent = t.parent();
  return parent ? parent->InverseTransformPoint(world) : world;
}

// Moves a transform to a world point, keeping its own local depth.
void PlaceKeepingDepth(engine::Transform& t, engine::Vector3 world) {
  engine::Vector3 local = InParent(t, world);
  local.z = t.localPosition().z;
  t.SetLocalPosition(local);
}

}  // namespace

float UIHand::PingPong(float x, float n) {
  // A wave that climbs from 0 to n and falls back, repeating every 2n. With n = 1, 0.25 gives
  // 0.25, 1.5 gives 0.5 and -0.25 gives 0.25. The clamp catches rounding at the ends of the
  // period.
  if (n <= 0.0f) return 0.0f;
  const float period = 2.0f * n;
  return n - std::fabs(std::clamp(x - period * std::floor(x / period), 0.0f, period) - n);
}

void UIHand::TakeParts() {
  // A set mTransform means the parts are taken. Hide and UpdatePosition call this too, so they
  // also work before Awake has run.
  if (mTransform) return;
  mTransform = transform();
  if (!mSprite) mSprite = GetComponent<ui::Sprite>();
  if (trailRend) trail_ = trailRend->transform();
}

void UIHand::Awake() {
  TakeParts();
  if (!camWorld) camWorld = engine::Camera::main();
  if (!camUI) camUI = ui::UICamera::currentCamera();
}

engine::Vector3 UIHand::ToOverlay(engine::Vector3 world) const {
  const engine::Vector3 screen = camWorld ? camWorld->WorldToScreenPoint(world) : world;
  return ui::UICamera::ScreenToWorld(camUI, screen);
}

void UIHand::PointFromTo(engine::Vector3 from, engine::Vector3 to, float newOrtoRadius) {
  // Goes first because it also takes the parts: mTransform is used further down.
  Hide(false);
  ortoRadius = newOrtoRadius;
  const engine::Vector3 a = ToOverlay(from);
  const engine::Vector3 b = ToOverlay(to);
  direction = b - a;
  origin = from;
  // The direction turned a quarter clockwise at the same length, so ortoRadius is a share of the
  // sweep's length: 0.5 on a 200 px sweep bows it 100 px to the right of its travel.
  ortoDirection = engine::Vector3(direction.y, -direction.x, 0);
  time = 0.0f;
  if (duration <= 0.0f) {
    engine::Log::Error("UIHand: a sweep needs a positive duration; the hand stands still");
    // Marks the error as reported, so Update doesn't log it again.
    durationReported_ = true;
  }
  const engine::Vector3 la = InParent(*mTransform, a);
  const engine::Vector3 lb = InParent(*mTransform, a + direction);
  // Turns the sprites' upward axis along the sweep: travel straight up gives -90 + 90 = 0, travel
  // to the right 180 + 90 = 270 degrees.
  const float angle = std::atan2(la.y - lb.y, la.x - lb.x) * 180.0f / std::numbers::pi_v<float> + 90.0f;
  const engine::Quaternion turn = engine::Quaternion::AngleAxis(angle, engine::Vector3::forward());
  if (trail) trail->transform()->SetRotation(turn);
  if (swipeTrail) swipeTrail->transform()->SetRotation(turn);
  UpdatePosition();
}

void UIHand::Update() {
  if (duration <= 0.0f) {
    if (!durationReported_) engine::Log::Error("UIHand: a sweep needs a positive duration; the hand stands still");
    durationReported_ = true;
    return;
  }
  durationReported_ = false;
  // time is a share of the sweep, not seconds: with a duration of 2, a frame of 0.02 s adds 0.01.
  time += engine::Time::unscaledDeltaTime() / duration;
  if (time > 1.0f) {
    time = 0.0f;
    if (onComplete) onComplete();
    if (trailRend) {
      cachedTrailTime = trailRend->time;
      // The hand is about to jump from the end to the start, and the trail must not draw that
      // jump. The count of 2 falls to 1 in this frame's UpdatePosition and to 0 in the next, which
      // restores the trail's time.
      trailRend->time = -1.0f;
    }
    setTimeAfter = 2;
  }
  UpdatePosition();
}

void UIHand::UpdatePosition() {
  TakeParts();
  const float t = useHermite ? MathEx::Hermite(time) : time;
  const float e = std::clamp(t, 0.0f, 1.0f);
  const engine::Vector3 a = ToOverlay(origin);
  engine::Vector3 p = a + direction * e;
  // The bow follows the plain time, not the eased one. It is zero at both ends and widest at 0.5.
  if (ortoRadius != 0.0f) p += ortoDirection * (ortoRadius * std::sin(std::numbers::pi_v<float> * time));
  PlaceKeepingDepth(*mTransform, p);
  if (useTrail && trail_) {
    trail_->SetPosition(engine::Vector3(p.x + offset.x, p.y + offset.y, mTransform->position().z + offset.z));
  }
  float length = 0.0f;
  if (trail) {
    PlaceKeepingDepth(*trail->transform(), a);
    const engine::Vector3 la = InParent(*trail->transform(), a);
    const engine::Vector3 lb = InParent(*trail->transform(), a + direction);
    // Measured in the trail's parent coordinates, since its dimensions are set in those and the
    // parent may be scaled.
    length = std::hypot(lb.x - la.x, lb.y - la.y);
    trail->SetDimensions(trail->width(), static_cast<int>(e * length));
  } else {
    length = std::hypot(direction.x, direction.y);
  }
  // With a length of 0.5 the value rises to 0.5 at mid-sweep and falls again: t = 0.75 gives 0.25.
  const float m = pingPongAlpha ? PingPong(t, pingPongLength) : t;
  const float h = pingPongHeight ? PingPong(t, pingPongHeightLength) : t;
  const float alpha = alphaRange.Lerp(m);
  if (swipeTrail) {
    swipeTrail->SetAlpha(alpha);
    // heightRange.max is added to min, not an upper limit: length 200, min 0.2 and max 0.5 give 40
    // at h = 0 and 140 at h = 1.
    swipeTrail->SetHeight(
        static_cast<int>(length * heightRange.min + std::clamp(h, 0.0f, 1.0f) * length * heightRange.max));
  }
  if (handSprite) handSprite->SetAlpha(alpha);
  // Stops at -1, so the trail's time is restored once, on reaching 0, and not on each later frame.
  setTimeAfter = std::max(setTimeAfter - 1, -1);
  if (setTimeAfter == 0 && trailRend) trailRend->time = cachedTrailTime;
  if (endSprite) {
    engine::Transform& end = *endSprite->transform();
    end.SetPosition(engine::Vector3(a.x + direction.x, a.y + direction.y, end.position().z));
  }
  if (startSprite) {
    engine::Transform& start = *startSprite->transform();
    start.SetPosition(engine::Vector3(a.x, a.y, start.position().z));
  }
}

void UIHand::Hide(bool shouldHide) {
  TakeParts();
  gameObject()->SetActive(!shouldHide);
  if (endSprite) endSprite->gameObject()->SetActive(!shouldHide);
  if (startSprite) startSprite->gameObject()->SetActive(!shouldHide);
  // The line also needs useLine, so showing the hand can still leave it off.
  if (trail) trail->gameObject()->SetActive(!shouldHide && useLine);
  if (trailRend) trailRend->SetEnabled(!shouldHide);
}

void UIHand::SetColor(engine::Color colour) {
  for (const auto& sprite : spriteThatChangeColor) {
    // Keeps each sprite's own alpha, so a change of colour doesn't disturb the fading set by
    // UpdatePosition.
    if (sprite) sprite->SetColor(engine::Color(colour.r, colour.g, colour.b, sprite->alpha()));
  }
}
