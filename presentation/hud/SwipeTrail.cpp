/*
 * Resizes and fades the two sprites of a swipe, keeping the dimension not being set; either sprite
 * may be missing.
 */
#include "presentation/hud/SwipeTrail.h"

#include "ui/Sprite.h"

void SwipeTrail::SetAlpha(float alpha) {
  if (head) head->SetAlpha(alpha);
  if (tail) tail->SetAlpha(alpha);
}

void SwipeTrail::SetHeight(int height) {
  if (tail) tail->SetDimensions(tail->width(), height);
}

void SwipeTrail::SetWidth(int width) {
  if (head) head->SetDimensions(width, head->height());
  if (tail) tail->SetDimensions(width, tail->height());
}
