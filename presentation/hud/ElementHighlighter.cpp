/*
 * HighlightItem activates the object and leaves the rest to a coroutine, which keeps the widget's
 * old parent and depth in locals across the wait.
 */
#include "presentation/hud/ElementHighlighter.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/Panel.h"
#include "ui/Widget.h"

void ElementHighlighter::HighlightItem(engine::Ref<ui::Widget> item, std::function<void()> callback,
                                       float durationInSec) {
  if (!_myPanel) _myPanel = GetComponent<ui::Panel>();
  gameObject()->SetActive(true);
  StartCoroutine(DoHighlight(item, std::move(callback), durationInSec));
}

engine::Routine ElementHighlighter::DoHighlight(engine::Ref<ui::Widget> item, std::function<void()> callback,
                                                float durationInSec) {
  if (!item) co_return;
  const engine::Ref<engine::Transform> oldParent = item->transform()->parent();
  const int oldDepth = item->depth();
  item->transform()->SetParent(transform());
  item->SetDepth(1);
  // Switching the widget off and on runs its activation again under the new parent.
  item->gameObject()->SetActive(false);
  item->gameObject()->SetActive(true);
  co_await engine::WaitForSecondsRealtime{durationInSec};
  // The widget may be gone after the wait; the callback still runs.
  if (item) {
    item->transform()->SetParent(oldParent);
    item->SetDepth(oldDepth);
    item->gameObject()->SetActive(false);
    item->gameObject()->SetActive(true);
  }
  if (callback) callback();
  // Comes last, after the widget has left this object.
  gameObject()->SetActive(false);
}
