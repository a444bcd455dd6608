/*
 * Passes a tab's click to the screen and compares the screen's active tab on each update, touching
 * the selector only on a change.
 */
#include "social/looks/CustomisationSetSelectButton.h"

#include "social/looks/CustomisationSelectLayer.h"

void CustomisationSetSelectButton::OnClickToChangeSet() {
  if (layer) layer->OnSelectNewTab(myType);
}

void CustomisationSetSelectButton::Update() {
  if (!layer || !selector) return;
  const int shown = layer->activeType == myType ? 1 : 0;
  if (shown == shown_) return;
  shown_ = shown;
  selector->SetActive(shown == 1);
}
