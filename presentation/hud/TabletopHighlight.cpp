/*
 * Shows a rectangle on the table top, with an optional caption, and tells whether a point lies in
 * it. ShowHighlight stores the definition, sizes the sprite and places it; Update then moves it if
 * asked, through SetHighlightPosition, which records the place the hit test uses. Colour changes
 * end at a fixed alpha unless the sprite is blinking. A flash is a coroutine that sets a colour
 * later, so showing, flashing again and marking a hit stop it first.
 */
#include "presentation/hud/TabletopHighlight.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/table/Table.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

constexpr float kAlpha = 0.5f;

engine::Color WithAlpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace

void TabletopHighlight::ShowHighlight(const HighlightDefinition& definition, engine::Color colour) {
  StopAllCoroutines();
  if (label) {
    label->SetText(definition.text);
    label->gameObject()->SetActive(!definition.text.empty());
  }
  currentHighlightDefinition = definition;
  hasDefinition = true;
  moveOffset = {0, 0};
  shouldMove = definition.shouldMove;
  if (highlight) {
    // Scale the widget so that it covers the definition's metres of the table.
    const auto corners = highlight->worldCorners();  // bottom-left, top-left, top-right, bottom-right
    // The measured extent gives the widget units per metre: 100 units covering 0.1 m become about
    // 250 for a wanted 0.25 m, cut to a whole number. A zero extent leaves that side unchanged,
    // avoiding a division by zero.
    const float extentX = std::fabs(corners[2].x - corners[1].x);
    const float extentZ = std::fabs(corners[1].z - corners[0].z);
    int w = highlight->width();
    int h = highlight->height();
    if (extentX > 0) w = static_cast<int>(static_cast<float>(w) * definition.realWidth() / extentX);
    if (extentZ > 0) h = static_cast<int>(static_cast<float>(h) * definition.realHeight() / extentZ);
    highlight->SetDimensions(w, h);
  }
  SetHighlightPosition(definition.realPositionOnTable());
  if (highlight) {
    highlight->SetColor(WithAlpha(colour, kAlpha));
    highlight->gameObject()->SetActive(true);
  }
}

void TabletopHighlight::SetHighlightPosition(engine::Vector2 position) {
  highlightPosition = position;
  const engine::Vector3 frameScale = transform()->localScale();
  const float sx = frameScale.x != 0 ? frameScale.x : 1.0f;
  const float sy = frameScale.y != 0 ? frameScale.y : 1.0f;
  // Turns metres into the frame's local units: 0.5 m at a scale of 0.001 is 500.
  const engine::Vector3 local(position.x / sx, position.y / sy, 0);
  if (highlight) highlight->transform()->SetLocalPosition(local);
  // In the flat frame local forward points down, so this negative step lifts the caption 0.1 m
  // above the rectangle.
  const engine::Vector3 caption = local + engine::Vector3::forward() * (-0.1f / sy);
  if (label) label->transform()->SetLocalPosition(caption);
  engine::Log::Info("Local pos " + caption.ToString());
}

void TabletopHighlight::Update() {
  if (!hasDefinition || !shouldMove) return;
  const HighlightDefinition& d = currentHighlightDefinition;
  const float dt = engine::Time::deltaTime();
  moveOffset.x += d.speed.x * dt * moveDirection.x;
  moveOffset.y += d.speed.y * dt * moveDirection.y;
  const FloatRange onX = d.GetOnTableXRange();
  const FloatRange onY = d.GetOnTableYRange();
  // Clamping both ends of the wanted range keeps the whole rectangle on the table, even for limits
  // of -5 and 5.
  const FloatRange xRange(onX.Clamp(d.xMoveRange.min), onX.Clamp(d.xMoveRange.max));
  const FloatRange yRange(onY.Clamp(std::fabs(d.yMoveRange.min) * Table::halfLength),
                          onY.Clamp(std::fabs(d.yMoveRange.max) * Table::halfLength));
  const engine::Vector2 real = d.realPositionOnTable();
  const float x = xRange.Clamp(real.x + moveOffset.x);
  const float y = yRange.Clamp(real.y + moveOffset.y);
  // The direction is checked as well as the position, so a rectangle that has just turned does not
  // turn again while still at the limit.
  if (xRange.InverseLerp(x) >= 1.0f && moveDirection.x > 0) {
    moveDirection.x = -1;
  } else if (xRange.InverseLerp(x) <= 0.0f && moveDirection.x < 0) {
    moveDirection.x = 1;
  }
  const float s = real.y >= 0 ? 1.0f : -1.0f;
  if (yRange.InverseLerp(std::fabs(y)) >= 1.0f && moveDirection.y == s) {
    moveDirection.y = -s;
  } else if (yRange.InverseLerp(std::fabs(y)) <= 0.0f && moveDirection.y != s) {
    moveDirection.y = s;
  }
  SetHighlightPosition({x, y});
}

void TabletopHighlight::SetBlinking(bool blink) {
  if (blinkTween) blinkTween->SetEnabled(blink);
}

void TabletopHighlight::ChangeHighlightColour(engine::Color colour, bool blink) {
  SetBlinking(blink);
  if (!highlight) return;
  // While blinking, the current alpha is kept so the colour change does not disturb the fade.
  highlight->SetColor(WithAlpha(colour, blink ? highlight->alpha() : kAlpha));
}

void TabletopHighlight::FlashColor(engine::Color fromColor, engine::Color toColor, float duration) {
  if (!gameObject()->activeInHierarchy()) return;
  SetBlinking(false);
  StopAllCoroutines();
  StartCoroutine(Flash(fromColor, toColor, duration));
}

engine::Routine TabletopHighlight::Flash(engine::Color fromColor, engine::Color toColor, float duration) {
  if (highlight) highlight->SetColor(WithAlpha(toColor, kAlpha));
  // Real time, so the flash also ends when the game is paused; it goes back to the given
  // fromColor, not to the colour shown before.
  co_await engine::WaitForSecondsRealtime{duration};
  if (highlight) highlight->SetColor(WithAlpha(fromColor, kAlpha));
}

void TabletopHighlight::SetHighlightHit(engine::Color color) {
  // Otherwise a flash still waiting would later paint over the hit colour.
  StopAllCoroutines();
  ChangeHighlightColour(color, false);
  shouldMove = false;
}

void TabletopHighlight::HideHighlight() {
  if (highlight) highlight->gameObject()->SetActive(false);
  if (label) label->SetText("");
}

bool TabletopHighlight::IsHighlightHit(engine::Vector3 position) const {
  if (!hasDefinition) return false;
  const HighlightDefinition& d = currentHighlightDefinition;
  // Height is ignored and borders count as hits; world z is compared with the y of the table
  // position.
  return std::fabs(position.x - highlightPosition.x) <= d.realWidth() / 2 &&
         std::fabs(position.z - highlightPosition.y) <= d.realHeight() / 2;
}
