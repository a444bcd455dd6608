#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/EventSystem.h"

class ShopItemTab;

// On each tile of the equipment carousel: hands the tile's presses and drags to its tab, so a
// swipe that starts on any tile moves the whole carousel.
class CarouselDrag : public engine::Component, public ui::EventHandler {
 public:
  engine::Ref<ShopItemTab> tab;

  void OnPress(bool isPressed) override;
  void OnDrag(engine::Vector2 delta) override;
  bool TakesDrag() const override { return true; }
};
