#include "social/looks/ItemPriceDisplay.h"

#include "core/ZbFormat.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

void ItemPriceDisplay::UpdatePrice(int price, CurrencyType currency) {
  gameObject()->SetActive(price > 0);
  UITools::ChangeText(priceLabel, ZbFormat::FormatPrice(price));
  UITools::SetActive(engine::Ref<engine::Component>(coinSprite), currency == CurrencyType::coins);
  UITools::SetActive(engine::Ref<engine::Component>(zbDollarSprite), currency == CurrencyType::zbdollars);
}
