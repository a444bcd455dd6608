/*
 * Writes a price into its label and shows the mark whose currency matches, if there is one.
 */
#include "progression/store/PriceTag.h"

#include <string>

#include "screens/UITools.h"
#include "ui/Label.h"

void PriceTag::Init(int32_t price, CurrencyType type) {
  UITools::ChangeText(priceLabel, std::to_string(price));
  SetCurrencyType(type);
}

void PriceTag::SetCurrencyType(CurrencyType type) {
  // Both marks are set on every call, so a reused tag drops its former one.
  UITools::SetActive(coinsSprite, type == CurrencyType::coins);
  UITools::SetActive(zbdollarsSprite, type == CurrencyType::zbdollars);
}
