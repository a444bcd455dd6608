/*
 * Passes one band's colour, depth and fill to both handles alike, skipping a handle that is not
 * set.
 */
#include "presentation/hud/QualityDisplayRotLayer.h"

#include <algorithm>

#include "ui/Sprite.h"

void QualityDisplayRotLayer::SetColor(engine::Color color) {
  if (leftHandle) leftHandle->SetColor(color);
  if (rightHandle) rightHandle->SetColor(color);
}

void QualityDisplayRotLayer::SetDepth(int depth) {
  if (leftHandle) leftHandle->SetDepth(depth);
  if (rightHandle) rightHandle->SetDepth(depth);
}

void QualityDisplayRotLayer::SetRange(float range) {
  // With maxRange 0.25, a range of 0.5 fills 0.125 and ranges above 1 stay at 0.25.
  const float fill = std::clamp(range, 0.0f, 1.0f) * maxRange;
  if (leftHandle) leftHandle->SetFillAmount(fill);
  if (rightHandle) rightHandle->SetFillAmount(fill);
}
