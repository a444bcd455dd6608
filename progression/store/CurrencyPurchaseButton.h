#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "platform/InAppPurchase.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
class UIStyledItem;
class CurrencyPurchaseTab;
class PurchaseLayer;

// One pack row of the currency-pack store: what the pack gives, its store price on the buy
// button, and the purchase through the purchase screen.
class CurrencyPurchaseButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CurrencyPurchaseButton";

  engine::Ref<ui::Label> coinsToReceiveLabel;
  engine::Ref<ui::Label> dollarsToReceive;
  engine::Ref<ui::Label> tokensToReceive;
  engine::Ref<ui::Label> currencyLabel;
  engine::Ref<ui::Label> buttonLabel;
  engine::Ref<UIStyledItem> currencyStyle;
  engine::Ref<ui::Sprite> coinSprite;
  engine::Ref<ui::Sprite> cashSprite;
  engine::Ref<ui::Sprite> tokenSprite;
  engine::Ref<PurchaseLayer> purchaseLayer;
  std::optional<InAppPurchase::InAppObject> myItem;
  bool useCurrency = false;
  engine::Ref<CurrencyPurchaseTab> purchaseTab;

  // A row with its labels, marks and buy button under parent.
  static engine::Ref<CurrencyPurchaseButton> Build(const engine::Ref<engine::GameObject>& parent,
                                                   const std::string& name);

  void Init(const InAppPurchase::InAppObject& item, engine::Ref<CurrencyPurchaseTab> tab);
  // The store's price text, or "Buy" while it is unknown.
  void UpdatePrice();
  // The buy button.
  void OnPurchase();
  void CallCompleteDelegate(bool success);
  engine::Ref<ui::Widget> widget() const;

  void OnEnable() override;

 private:
  engine::ScopedConnection inventoryConnection_;
  engine::ScopedConnection dialogConnection_;
};
