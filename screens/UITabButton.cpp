/*
 * A click goes from the tab to its controller, which decides what is active. The controller then
 * walks its whole list, giving each tab its look and showing or hiding the page listed with it.
 * The look is a tint on the button's target, or on the object's own widget when there is no
 * target, plus the styles of other items. A tab chosen before the controller has started is only
 * stored, and OnEnable shows it.
 */
#include "screens/UITabButton.h"

#include "engine/Log.h"
#include "screens/UIStyledItem.h"
#include "screens/UITools.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

void UITabButton::StyleChange::Apply(bool active) const {
  UITools::ChangeStyle(item, active ? styleNameActive : styleNameNotActive);
}

void UITabButton::SetIsActive(bool value) {
  engine::Log::Info("Tab " + gameObject()->name() + " isActive " + (value ? "True" : "False"));
  isActive_ = value;
  UpdateColor(value, true);
}

void UITabButton::UpdateColor(bool shouldBeEnabled, bool immediate) {
  const engine::Color color = shouldBeEnabled ? activeColor : disabledColor;
  if (target()) {
    if (!started_) InitDefaultColor();
    if (changeSpriteNames) {
      if (auto sprite = GetComponent<ui::Sprite>()) {
        sprite->SetSpriteName(shouldBeEnabled ? activeSpriteName : disabledSpriteName);
      }
    }
    SetDefaultColor(color);
    TintTo(color, 0.15f, immediate);
  } else if (auto widget = GetComponent<ui::Widget>()) {
    widget->SetColor(color);
  }
  for (const StyleChange& change : styles) change.Apply(shouldBeEnabled);
}

void UITabButton::OnPress(bool isPressed) {
  if (!isActive_) ui::Button::OnPress(isPressed);
}

void UITabButton::OnHover(bool) {}

void UITabButton::OnSelect(bool selected) {
  if (!isActive_) ui::Button::OnSelect(selected);
}

void UITabButton::OnDragOver(engine::Ref<engine::GameObject> dragged) {
  if (!isActive_) ui::Button::OnDragOver(dragged);
}

void UITabButton::OnDragOut(engine::Ref<engine::GameObject> dragged) {
  if (!isActive_) ui::Button::OnDragOut(dragged);
}

void UITabButton::OnClick() {
  // The controller's handler can destroy this button. The reference then tests false, so
  // onSelected, a member of the button, is not read.
  engine::Ref<UITabButton> self(this);
  if (controller) controller->OnTabSelected(self);
  if (self && onSelected) onSelected(self);
}

void UITabController::OnTabSelected(engine::Ref<UITabButton> selected) {
  activeTab = selected;
  for (const TabItem& tab : tabs) {
    // An entry without a button never counts as active, so an empty `selected` matches nothing and
    // turns every tab and page off.
    const bool active = tab.button && tab.button == selected;
    if (tab.button) tab.button->SetIsActive(active);
    UITools::SetActive(tab.layer, active);
  }
}

void UITabController::SelectTab(engine::Ref<UITabButton> selected) {
  if (started) {
    OnTabSelected(selected);
  } else {
    activeTab = selected;
  }
}

engine::Ref<engine::GameObject> UITabController::GetLayerForTab(engine::Ref<UITabButton> tab) const {
  for (const TabItem& item : tabs) {
    if (item.button == tab) return item.layer;
  }
  return {};
}

void UITabController::Start() {
  engine::Ref<UITabController> self(this);
  for (const TabItem& tab : tabs) {
    if (tab.button) tab.button->controller = self;
  }
  // The first tab is only a default: one stored by SelectTab before the start is kept.
  if (!activeTab && !tabs.empty()) activeTab = tabs.front().button;
  started = true;
}

void UITabController::OnEnable() {
  if (activeTab) OnTabSelected(activeTab);
}
