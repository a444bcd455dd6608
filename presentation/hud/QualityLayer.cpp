/*
 * Moves a sprite's height linearly from its value when the target was set, on unscaled time, so it
 * also runs while the game is paused.
 */
#include "presentation/hud/QualityLayer.h"

#include <algorithm>

#include "engine/Time.h"
#include "ui/Sprite.h"

void QualityLayer::SetDesiredHeight(int newHeight, float /*unused*/) {
  desiredHeight = newHeight;
  height = sprite ? static_cast<float>(sprite->height()) : 0.0f;
  time = 0.0f;
}

void QualityLayer::Update() {
  time += engine::Time::unscaledDeltaTime();
  if (!sprite) return;
  // A zero duration jumps straight to the target.
  const float f = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
  const int h = static_cast<int>(height + f * (static_cast<float>(desiredHeight) - height));
  sprite->SetDimensions(sprite->width(), h);
}
