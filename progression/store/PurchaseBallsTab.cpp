/*
 * Fills a tab with one row per store pack of its item type, then lays the rows out. Start builds
 * the rows once; each enabling restarts a frame count after which Update repositions the table and
 * scrolls to the first row.
 */
#include "progression/store/PurchaseBallsTab.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "progression/store/InAppButton.h"
#include "screens/UITools.h"
#include "ui/ScrollView.h"
#include "ui/Table.h"
#include "ui/Widget.h"

void PurchaseBallsTab::Start() {
  engine::Log::Info("Purchase Tab Started");
  const auto purchases = InAppPurchase::instance();
  if (!purchases) return;
  const engine::Ref<engine::GameObject> parent = table ? table->gameObject() : gameObject();
  // Rows are named by number from 2; skipped packs use none, so matching packs become 2, 3, 4.
  int counter = 2;
  for (const InAppPurchase::InAppObject& pack : purchases->inAppProducts) {
    if (pack.type != itemType) continue;
    auto row = InAppButton::Build(parent, std::to_string(counter++));
    row->gameObject()->SetActive(true);
    row->Init(pack);
    if (!firstObject) firstObject = row->gameObject();
    rows.push_back(row);
  }
  if (table) table->Reposition();
}

void PurchaseBallsTab::OnEnable() {
  tableRepositionCount = 0;
  isAligned = false;
}

void PurchaseBallsTab::Update() {
  // Ten updates only count; the eleventh does the layout and sets 11, which makes later updates
  // return until OnEnable resets the count.
  if (tableRepositionCount < 10) {
    ++tableRepositionCount;
    return;
  }
  if (tableRepositionCount > 10) return;
  if (table) table->Reposition();
  tableRepositionCount = 11;
  if (!isAligned) {
    if (firstObject && view) UITools::AlignToTopOnScroll(firstObject->GetComponent<ui::Widget>(), view, -10);
    isAligned = true;
  }
}
