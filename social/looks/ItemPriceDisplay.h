#pragma once

#include "core/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// The price of the look on show: hidden for a free price; the coin or zbdollar icon by currency,
// neither for another currency.
class ItemPriceDisplay : public engine::Component {
 public:
  engine::Ref<ui::Label> priceLabel;
  engine::Ref<ui::Sprite> coinSprite;
  engine::Ref<ui::Sprite> zbDollarSprite;

  void UpdatePrice(int price, CurrencyType currency);
};
