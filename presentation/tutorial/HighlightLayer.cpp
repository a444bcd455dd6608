/*
 * Frames a target widget, puts the pointer above the frame and shows the display object as a modal
 * layer. Without a widget to frame it only logs a warning.
 */
#include "presentation/tutorial/HighlightLayer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "presentation/tutorial/HighlightDisplayObject.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Widget.h"

void HighlightLayer::OnDestroy() { ReleaseInstance(this); }

void HighlightLayer::ShowHighlight(engine::Ref<ui::Widget> highlightItem, engine::Ref<ui::Widget> highlightWidget) {
  if (!highlightWidget) {
    engine::Log::Warning("HighlightLayer: nothing to highlight");
    return;
  }
  if (highlight) {
    // Adds 20 to each dimension as a margin: a target of 100 by 40 gets a frame of 120 by 60.
    highlight->SetDimensions(highlightWidget->width() + 20, highlightWidget->height() + 20);
    highlight->transform()->SetPosition(highlightWidget->transform()->position());
  }
  if (pointer) {
    // Half the target's height, half the pointer's width and a gap of 10: 60 and 40 give 60.
    // Setting it on each call also gives the display object's bounce a fresh start position.
    const int y = (highlightWidget->height() + pointer->width()) / 2 + 10;
    pointer->transform()->SetLocalPosition({0.0f, static_cast<float>(y), 0.0f});
  }
  if (!displayObject) return;
  // Both fields must be set before the push, as the display object reads them when it is enabled.
  displayObject->itemToHighlight = highlightItem;
  displayObject->highlightElement = highlightWidget;
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) {
    navigation->PushModal(displayObject->gameObject());
  } else {
    engine::Log::Warning("HighlightLayer: no navigation to push the highlight on");
  }
}
