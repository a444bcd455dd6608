#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/InAppPurchase.h"

namespace ui {
class ScrollView;
class Table;
}  // namespace ui
class CurrencyPurchaseButton;
class CurrencyPurchaseLayer;
class PurchaseLayer;

// One tab of the currency-pack store: the rows of the packs of one type, built once when the tab
// first starts and reused; every showing asks the store for current prices.
class CurrencyPurchaseTab : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CurrencyPurchaseTab";

  engine::Ref<ui::Table> table;
  engine::Ref<ui::ScrollView> view;
  InAppPurchase::ItemType itemType = InAppPurchase::ItemType::Coins;
  std::vector<InAppPurchase::InAppObject> items;
  std::vector<engine::Ref<CurrencyPurchaseButton>> rows;
  engine::Ref<engine::GameObject> firstObject;
  engine::Ref<engine::GameObject> lastObject;
  bool isAligned = false;
  // The store whose callback the rows report to (one callback, fired once).
  engine::Ref<CurrencyPurchaseLayer> store;
  // The purchase screen the rows buy through.
  engine::Ref<PurchaseLayer> purchaseLayer;

  // Builds the rows once (the packs of itemType, in asset order, named "2", "3", ...).
  void BuildRows();
  void CallOnComplete(bool success);

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool built_ = false;
};
