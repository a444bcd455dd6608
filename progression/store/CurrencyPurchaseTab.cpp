/*
 * Fills one tab of the currency store with a row per pack and lines the first row up in the scroll
 * view. Start builds the rows; OnEnable requests prices and clears isAligned on each showing.
 * Update then aligns once and rests until the flag is cleared again.
 */
#include "progression/store/CurrencyPurchaseTab.h"

#include "engine/GameObject.h"
#include "progression/store/CurrencyPurchaseButton.h"
#include "progression/store/CurrencyPurchaseLayer.h"
#include "screens/UITools.h"
#include "ui/ScrollView.h"
#include "ui/Table.h"
#include "ui/Widget.h"

void CurrencyPurchaseTab::BuildRows() {
  if (built_) return;
  built_ = true;
  const auto purchases = InAppPurchase::instance();
  items = purchases ? purchases->GetItemsForType(itemType) : std::vector<InAppPurchase::InAppObject>();
  const engine::Ref<engine::GameObject> parent = table ? table->gameObject() : gameObject();
  engine::Ref<CurrencyPurchaseTab> self(this);
  int counter = 2;
  for (const InAppPurchase::InAppObject& pack : items) {
    auto row = CurrencyPurchaseButton::Build(parent, std::to_string(counter++));
    row->useCurrency = true;
    row->purchaseLayer = purchaseLayer;
    row->gameObject()->SetActive(true);
    row->Init(pack, self);
    if (!firstObject) firstObject = row->gameObject();
    lastObject = row->gameObject();
    rows.push_back(row);
  }
  if (table) table->Reposition();
  // New rows change the content, so Update has to align again.
  isAligned = false;
}

void CurrencyPurchaseTab::CallOnComplete(bool success) {
  if (store) store->CallOnComplete(success);
}

void CurrencyPurchaseTab::Start() { BuildRows(); }

void CurrencyPurchaseTab::OnEnable() {
  isAligned = false;
  if (const auto purchases = InAppPurchase::instance()) purchases->QueryInventory();
}

void CurrencyPurchaseTab::Update() {
  // A tab without packs has no firstObject, so it never gets past this check.
  if (isAligned || !firstObject || !view) return;
  const auto widget = firstObject->GetComponent<ui::Widget>();
  if (view->canMoveVertically()) {
    UITools::AlignToTopOnScroll(widget, view, 5);
  } else if (view->canMoveHorizontally()) {
    UITools::AlignToLeftOnScroll(widget, view, 5, false);
  }
  // Set even when the view can move in neither direction, which limits the work to one attempt per
  // showing.
  isAligned = true;
}
