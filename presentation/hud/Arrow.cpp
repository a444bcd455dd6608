/*
 * Tints an arrow's parts and starts its pulse, skipping empty part slots.
 */
#include "presentation/hud/Arrow.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/Tween.h"
#include "ui/Widget.h"

void Arrow::SetColor(engine::Color color) {
  for (const auto& part : colorableParts) {
    if (part) part->SetColor(engine::Color(color.r, color.g, color.b, part->alpha()));
  }
}

void Arrow::AnimateSelection() {
  if (!widgetToAnimate) return;
  // The tween is given only its end scale, so the starting scale is set here first.
  widgetToAnimate->SetLocalScale(engine::Vector3(minScale, minScale, minScale));
  ui::TweenScale::Begin(widgetToAnimate->gameObject(), duration, engine::Vector3(maxScale, maxScale, maxScale));
}
