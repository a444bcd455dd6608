#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace ui {

// How the screens, laid out in pixels of a reference screen (1920x1080), meet the window: the
// reference rectangle scaled as large as fits the window (or matched to its width or height)
// and centred in it, so nothing laid out on the reference screen is cut. Widgets' world
// positions are reference units; the painter and the touches map them through here. A widget
// that covers the whole reference screen (a background, a dimmer, a tap area) covers the whole
// window. Main thread only; an engine reset puts the defaults back.
class CanvasScaler {
 public:
  static constexpr float kReferenceWidth = 1920.0f;
  static constexpr float kReferenceHeight = 1080.0f;
  // The screen the screens are laid out on (a test's own small screen); kReference* by default.
  static void SetReferenceResolution(float width, float height);
  static float referenceWidth();
  static float referenceHeight();

  // 0 matches the window's width, 1 its height; below 0 (the default) the whole reference
  // rectangle fits the window (the smaller of the two scales).
  static void SetMatchWidthOrHeight(float match);
  static float matchWidthOrHeight();

  // Screen pixels per reference unit.
  static float scale();
  // The window in reference units (the reference rectangle and the margins around it).
  static engine::Rect visibleRect();
  static engine::Vector3 WorldToScreen(engine::Vector3 world);
  static engine::Vector3 ScreenToWorld(engine::Vector3 screen);
  // A rectangle of reference units on the screen, in pixels; one that covers the reference
  // screen is the whole window.
  static engine::Rect ToScreen(engine::Rect world);
  // Whether a rectangle of reference units covers the whole reference screen.
  static bool CoversReference(const engine::Rect& world);
  static void Reset();
};

}  // namespace ui
