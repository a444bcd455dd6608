/*
 * Keeps a callout beside a world point by recomputing its place in every Update. Place projects
 * the point to the screen and then into the UI's space, picks a side, limits the height and
 * converts the result to the parent's local space. The distances it uses are measured once by
 * Cache from the widget's corners.
 */
#include "presentation/hud/UINotification.h"

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/hud/HudPlacement.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Tween.h"
#include "ui/UICamera.h"
#include "ui/Widget.h"

// Measures from the pivot to the top-right and bottom-left corners, a tenth longer to leave a gap.
// Later changes of the widget's size are not picked up.
void UINotification::Cache() {
  if (cached_) return;
  cached_ = true;
  mTransform = transform();
  mWidget = GetComponent<ui::Widget>();
  camWorld = engine::Camera::main();
  camUI = ui::UICamera::currentCamera();
  if (!mWidget) return;
  const auto corners = mWidget->worldCorners();  // bottom-left, top-left, top-right, bottom-right
  const engine::Vector3 position = mTransform->position();
  width = corners[2].x - corners[1].x;
  trDisplace = (position - corners[2]) * 1.1f;
  blDisplace = (position - corners[0]) * 1.1f;
}

void UINotification::Place() {
  Cache();
  // Without a tracked transform the last world position stays in use.
  if (tracked) worldPos = tracked->position() + worldDisplace;
  const engine::Vector3 screen =
      camWorld ? camWorld->WorldToScreenPoint(worldPos) : HudPlacement::WorldToScreen(worldPos);
  const engine::Vector3 hud = ui::UICamera::ScreenToWorld(camUI, screen);
  engine::Vector3 p = hud;
  // With a centred pivot and width 100, trDisplace.x is -55 and p.x is 65 left of the point, which
  // puts the label's right edge 15 from it. The other half mirrors this.
  if (screen.x > static_cast<float>(engine::Screen::width()) * 0.5f) {
    p.x = hud.x + trDisplace.x - 0.1f * width;
  } else {
    p.x = hud.x + blDisplace.x + 0.1f * width;
  }
  p.y = hud.y + blDisplace.y;
  const float screenTop =
      ui::UICamera::ScreenToWorld(camUI, engine::Vector3(0, static_cast<float>(engine::Screen::height()), 0)).y;
  // trDisplace.y is negative for a pivot below the top edge, so subtracting it gives the label's
  // top, margin included.
  if (p.y - trDisplace.y > screenTop) p.y = screenTop + trDisplace.y;
  p.z = hud.z + blDisplace.z;
  const engine::Ref<engine::Transform> parent = mTransform->parent();
  engine::Vector3 local = parent ? parent->InverseTransformPoint(p) : p;
  // The projected depth is dropped, so the label keeps its depth within the parent.
  local.z = mTransform->localPosition().z;
  mTransform->SetLocalPosition(local);
}

void UINotification::ShowOnTransform(engine::Ref<engine::Transform> trackedTransform, engine::Vector3 displace,
                                     const std::string& message, float seconds) {
  tracked = trackedTransform;
  worldDisplace = displace;
  duration = seconds;
  showTime = 0;
  gameObject()->SetActive(true);
  UITools::ChangeText(text, message);
  if (text) {
    if (auto tween = ui::TweenScale::Begin(text->gameObject(), 0.2f, engine::Vector3::one())) {
      // Begin receives just the duration and the end scale; the start is set here so that the text
      // shrinks from 1.2 to normal size.
      tween->from = engine::Vector3(1.2f, 1.2f, 1.0f);
    }
  }
  // Placed at once rather than at the next Update, so the label does not appear at its old
  // position.
  Place();
}

void UINotification::ShowOnWorld(engine::Vector3 worldPosition, const std::string& message) {
  tracked = {};
  worldPos = worldPosition;
  gameObject()->SetActive(true);
  UITools::ChangeText(text, message);
  Place();
}

void UINotification::Hide() { gameObject()->SetActive(false); }

void UINotification::Update() {
  Place();
  showTime += engine::Time::deltaTime();
  if (duration > 0 && showTime > duration) gameObject()->SetActive(false);
}
