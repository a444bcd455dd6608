#pragma once

#include <cstdint>

#include "core/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Label;
}

// A price with the mark of its currency (coins or cash; tokens show no mark).
class PriceTag : public engine::Component {
 public:
  static constexpr const char* kTypeName = "PriceTag";

  engine::Ref<ui::Label> priceLabel;
  engine::Ref<engine::GameObject> coinsSprite;
  engine::Ref<engine::GameObject> zbdollarsSprite;

  void Init(int32_t price, CurrencyType type);
  void SetCurrencyType(CurrencyType type);
};
