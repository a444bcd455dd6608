/*
 * Builds a clickable row for one pack, labels it with what the pack gives and starts its purchase
 * on a click. Init has to run before a click, since OnClick buys the product id of the pack copied
 * there.
 */
#include "progression/store/InAppButton.h"

#include "core/ZbFormat.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "progression/economy/CurrencyControllerBase.h"
#include "screens/UITools.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

engine::Ref<InAppButton> InAppButton::Build(const engine::Ref<engine::GameObject>& parent, const std::string& name) {
  auto row = UITools::Child(parent, name);
  row->AddComponent<ui::Sprite>()->SetDimensions(900, 110);
  row->AddComponent<ui::Collider>();
  auto button = row->AddComponent<InAppButton>();
  button->count = UITools::Child(row, "Count")->AddComponent<ui::Label>();
  button->count->SetDimensions(600, 60);
  engine::Ref<InAppButton> self = button;
  row->AddComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->OnClick();
  });
  return button;
}

void InAppButton::Init(const InAppPurchase::InAppObject& pack) {
  inApp = pack;
  // The text is rebuilt from the plus sign on each call, so a row can be given another pack. Coins
  // and dollars get a unit after the amount, tokens only the number.
  std::string text = "+";
  switch (pack.type) {
    case InAppPurchase::ItemType::Coins: text += ZbFormat::FormatPrice(pack.getsCoins) + " (Coin)"; break;
    case InAppPurchase::ItemType::ZarboDollars: text += ZbFormat::FormatPrice(pack.getsDollars) + " (Z$)"; break;
    case InAppPurchase::ItemType::Tokens: text += ZbFormat::FormatPrice(pack.getsTokens); break;
    case InAppPurchase::ItemType::CoinDollarCombo: break;
  }
  UITools::ChangeText(count, text);
}

void InAppButton::OnClick() {
  engine::Log::Info("Click purchase");
  // Both steps are optional: without a purchases instance nothing is bought, and the counter is
  // updated only if coinsController was set, which Build does not do.
  if (const auto purchases = InAppPurchase::instance()) purchases->buyProduct(inApp.productId);
  if (coinsController) coinsController->UpdateCurrency(false);
}
