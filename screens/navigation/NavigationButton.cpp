/*
 * Turns clicks into pushes and pops on the scene's NavigationManager, and tints the button to
 * match its enabled state. The collider carries that state: SetIsEnabled switches it, and the
 * input handlers check isEnabled before they pass an event to the base button.
 */
#include "screens/navigation/NavigationButton.h"

#include "screens/navigation/NavigationManager.h"
#include "ui/Tween.h"

NavigationButton::NavigationButton() { disabledColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f); }

bool NavigationButton::isEnabled() const {
  if (!enabled()) return false;
  auto collider = GetComponent<ui::Collider>();
  return collider && collider->enabled();
}

void NavigationButton::SetIsEnabled(bool value) {
  if (auto collider = GetComponent<ui::Collider>()) {
    collider->SetEnabled(value);
  } else {
    // With no collider to switch, the component itself carries the flag; isEnabled still reports
    // false.
    SetEnabled(value);
  }
  UpdateColor(value, false);
}

void NavigationButton::UpdateColor(bool shouldBeEnabled, bool immediate) {
  if (!target()) return;
  InitDefaultColor();
  TintTo(shouldBeEnabled ? defaultColor() : disabledColor, 0.15f, immediate);
}

void NavigationButton::OnEnable() {
  hover = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  pressed = engine::Color(0.5882353f, 0.5882353f, 0.5882353f, 1.0f);
  duration = 0.1f;
  if (!isEnabled()) {
    UpdateColor(false, true);
  } else if (started_) {
    // Touch has no hover to restore, so the button goes straight to its default colour.
    if (ui::EventSystem::currentScheme() == ui::EventSystem::ControlScheme::Touch) {
      UpdateColor(true, true);
    } else {
      SetState(ui::EventSystem::hoveredObject() == gameObject() ? State::Hover : State::Normal, true);
    }
  }
}

void NavigationButton::OnPress(bool isPressed) {
  if (isEnabled()) ui::Button::OnPress(isPressed);
}

void NavigationButton::OnHover(bool isOver) {
  if (isEnabled()) ui::Button::OnHover(isOver);
}

void NavigationButton::OnSelect(bool selected) {
  if (isEnabled()) ui::Button::OnSelect(selected);
}

bool NavigationButton::DragReaches() const {
  return isEnabled() && (dragHighlight || ui::EventSystem::pressedObject() == gameObject());
}

void NavigationButton::OnDragOver(engine::Ref<engine::GameObject> dragged) {
  if (DragReaches()) ui::Button::OnDragOver(dragged);
}

void NavigationButton::OnDragOut(engine::Ref<engine::GameObject> dragged) {
  if (DragReaches()) ui::Button::OnDragOut(dragged);
}

void NavigationButton::OnClick() {
  if (!isEnabled()) return;
  auto manager = NavigationManager::instance();
  if (!manager) return;
  if (navigationType == NavigationType::PopLayer) {
    manager->Pop(false, true);
    return;
  }
  // A plain pop keeps a lone entry, so from a stack of one the new layer still lands on top: A
  // becomes A, B. From A, C the result is also A, B.
  if (popBeforePush) manager->Pop(false, true);
  manager->Push(pushLayer, false, true);
}
