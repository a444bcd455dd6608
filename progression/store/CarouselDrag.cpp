/*
 * Passes presses and horizontal movement to the tab, dropping both without one.
 */
#include "progression/store/CarouselDrag.h"

#include "progression/store/ShopItemTab.h"

void CarouselDrag::OnPress(bool isPressed) {
  if (tab) tab->OnCarouselPress(isPressed);
}

void CarouselDrag::OnDrag(engine::Vector2 delta) {
  if (tab) tab->OnCarouselDrag(delta.x);
}
