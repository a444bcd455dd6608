/*
 * Waits some frames after the list is shown, then lays it out once; OnEnable resets the count, so
 * each showing aligns again.
 */
#include "social/profile/SettingsLayer.h"

#include "engine/GameObject.h"
#include "platform/Ads.h"
#include "screens/UITools.h"
#include "ui/ScrollView.h"
#include "ui/Table.h"
#include "ui/Widget.h"

void SettingsLayer::OnEnable() {
  Ads::instance().hideBanner(false);
  tableRepositionCount = 0;
  isAligned = false;
}

void SettingsLayer::Update() {
  if (tableRepositionCount < kAlignFrame) {
    ++tableRepositionCount;
    return;
  }
  // Updates 1 to 10 count up, the 11th aligns and moves the count to 11, and later ones stop here.
  if (tableRepositionCount > kAlignFrame) return;
  if (table) table->Reposition();
  if (firstObject && view) {
    UITools::AlignToTopOnScroll(firstObject->gameObject()->GetComponent<ui::Widget>(), view, -10);
  }
  isAligned = true;
  ++tableRepositionCount;
}
