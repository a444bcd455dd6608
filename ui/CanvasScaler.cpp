#include "ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Services.h"

namespace ui {
namespace {

struct Settings {
  float match = -1.0f;
  float width = CanvasScaler::kReferenceWidth;
  float height = CanvasScaler::kReferenceHeight;
};

const Settings& Current() {
  static const Settings defaults;
  const Settings* settings = engine::Services::Get<Settings>();
  return settings != nullptr ? *settings : defaults;
}

float Width() { return static_cast<float>(std::max(1, engine::Screen::width())); }
float Height() { return static_cast<float>(std::max(1, engine::Screen::height())); }

}  // namespace

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  engine::Services::GetOrPut<Settings>().match = std::min(match, 1.0f);
}

float CanvasScaler::matchWidthOrHeight() { return Current().match; }

void CanvasScaler::SetReferenceResolution(float width, float height) {
  if (width <= 0.0f || height <= 0.0f) return;
  Settings& settings = engine::Services::GetOrPut<Settings>();
  settings.width = width;
  settings.height = height;
}

float CanvasScaler::referenceWidth() { return Current().width; }
float CanvasScaler::referenceHeight() { return Current().height; }

float CanvasScaler::scale() {
  const float byWidth = Width() / referenceWidth();
  const float byHeight = Height() / referenceHeight();
  const float match = matchWidthOrHeight();
  if (match < 0.0f) return std::min(byWidth, byHeight);
  // Between the two in log space, as a mobile toolkit's canvas scaler blends them.
  return std::exp(std::log(byWidth) * (1.0f - match) + std::log(byHeight) * match);
}

engine::Rect CanvasScaler::visibleRect() {
  const float s = scale();
  const float w = Width() / s, h = Height() / s;
  return {(referenceWidth() - w) * 0.5f, (referenceHeight() - h) * 0.5f, w, h};
}

engine::Vector3 CanvasScaler::WorldToScreen(engine::Vector3 world) {
  const float s = scale();
  const engine::Rect visible = visibleRect();
  return {(world.x - visible.x) * s, (world.y - visible.y) * s, world.z};
}

engine::Vector3 CanvasScaler::ScreenToWorld(engine::Vector3 screen) {
  const float s = scale();
  const engine::Rect visible = visibleRect();
  return {screen.x / s + visible.x, screen.y / s + visible.y, screen.z};
}

bool CanvasScaler::CoversReference(const engine::Rect& world) {
  constexpr float kSlack = 0.5f;
  return world.x <= kSlack && world.y <= kSlack && world.xMax() >= referenceWidth() - kSlack &&
         world.yMax() >= referenceHeight() - kSlack;
}

engine::Rect CanvasScaler::ToScreen(engine::Rect world) {
  const engine::Rect visible = visibleRect();
  // Over the margins too, and no further than the window.
  if (CoversReference(world)) world = visible;
  const float s = scale();
  return {(world.x - visible.x) * s, (world.y - visible.y) * s, world.width * s, world.height * s};
}

void CanvasScaler::Reset() { engine::Services::Remove<Settings>(); }

}  // namespace ui
