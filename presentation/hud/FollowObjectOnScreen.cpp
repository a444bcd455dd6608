/*
 * Looks up its widget on waking, then sets that widget's alpha and position in each Update.
 */
#include "presentation/hud/FollowObjectOnScreen.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "presentation/hud/HudPlacement.h"
#include "ui/Widget.h"

void FollowObjectOnScreen::Awake() { widget = GetComponent<ui::Widget>(); }

void FollowObjectOnScreen::Update() {
  if (!transformToFollow || !widget) return;
  widget->SetAlpha(widget->gameObject()->activeSelf() ? alpha : 0.0f);
  const engine::Ref<engine::Transform> own = widget->transform();
  // The widget's own z is passed through, so following moves it in x and y only.
  own->SetPosition(HudPlacement::WorldToHud(transformToFollow->position(), own->position().z));
}
