#include "ui/Button.h"

#include "ui/Tween.h"
#include "ui/Widget.h"

namespace ui {

engine::Ref<engine::GameObject> Button::target() const { return tweenTarget ? tweenTarget : gameObject(); }

void Button::InitDefaultColor() {
  if (defaultColorSet_) return;
  defaultColorSet_ = true;
  if (auto widget = target()->GetComponent<Widget>()) defaultColor_ = widget->color();
}

engine::Color Button::defaultColor() const {
  if (defaultColorSet_) return defaultColor_;
  if (auto widget = target()->GetComponent<Widget>()) return widget->color();
  return defaultColor_;
}

void Button::SetDefaultColor(engine::Color color) {
  defaultColor_ = color;
  defaultColorSet_ = true;
}

bool Button::isEnabled() const {
  if (!enabled()) return false;
  if (auto collider = GetComponent<Collider>()) return collider->enabled();
  return true;
}

void Button::SetIsEnabled(bool value) {
  if (auto collider = GetComponent<Collider>()) {
    collider->SetEnabled(value);
  } else {
    SetEnabled(value);
  }
  SetState(value ? State::Normal : State::Disabled, false);
}

void Button::TintTo(engine::Color color, float seconds, bool immediate) {
  auto go = target();
  if (!go) return;
  auto tween = TweenColor::Begin(go, seconds, color);
  if (immediate && tween) {
    tween->Sample(1.0f, true);
    tween->SetEnabled(false);
  }
}

void Button::SetState(State state, bool immediate) {
  InitDefaultColor();
  state_ = state;
  engine::Color color = defaultColor_;
  switch (state) {
    case State::Normal: break;
    case State::Hover: color = hover; break;
    case State::Pressed: color = pressed; break;
    case State::Disabled: color = disabledColor; break;
  }
  TintTo(color, duration, immediate);
}

void Button::Start() {
  InitDefaultColor();
  started_ = true;
  if (!isEnabled()) SetState(State::Disabled, true);
}

void Button::OnEnable() {
  if (started_) SetState(isEnabled() ? State::Normal : State::Disabled, true);
}

void Button::OnDisable() {
  if (!started_ || !target()) return;
  // Back to the normal colour at once, without adding a tween: the object may be on its way out.
  state_ = State::Normal;
  InitDefaultColor();
  if (auto tween = target()->GetComponent<TweenColor>()) tween->SetEnabled(false);
  if (auto widget = target()->GetComponent<Widget>()) widget->SetColor(defaultColor_);
}

void Button::OnPress(bool isPressed) {
  if (!isEnabled()) return;
  SetState(isPressed ? State::Pressed : State::Normal, false);
}

void Button::OnHover(bool isOver) {
  if (!isEnabled()) return;
  SetState(isOver ? State::Hover : State::Normal, false);
}

void Button::OnSelect(bool selected) {
  if (!isEnabled()) return;
  if (EventSystem::currentScheme() == EventSystem::ControlScheme::Controller) OnHover(selected);
}

void Button::OnDragOver(engine::Ref<engine::GameObject>) {
  if (isEnabled()) SetState(State::Pressed, false);
}

void Button::OnDragOut(engine::Ref<engine::GameObject>) {
  if (isEnabled()) SetState(State::Normal, false);
}

void Button::OnClick() {
  if (!isEnabled()) return;
  // Listeners may change the list (or destroy the button): call a copy.
  const auto listeners = onClick;
  for (const auto& listener : listeners) {
    if (listener) listener();
  }
}

}  // namespace ui
