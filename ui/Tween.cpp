#include "ui/Tween.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/Panel.h"
#include "ui/Widget.h"

namespace ui {

void Tweener::ResetToBeginning() {
  factor_ = 0.0f;
  delayLeft_ = delay;
}

void Tweener::Sample(float factor, bool isFinished) {
  factor_ = std::clamp(factor, 0.0f, 1.0f);
  OnUpdate(factor_, isFinished);
}

void Tweener::Update() {
  const float dt = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.0f) return;
  }
  const float next = duration > 0.0f ? factor_ + dt / duration : 1.0f;
  if (next < 1.0f) {
    Sample(next, false);
    return;
  }
  Sample(1.0f, true);
  SetEnabled(false);
  const auto listeners = onFinished;
  for (const auto& listener : listeners) {
    if (listener) listener();
  }
}

void TweenAlpha::FindTargets() const {
  widget_ = GetComponent<Widget>();
  panel_ = GetComponent<Panel>();
  targetsFound_ = true;
}

float TweenAlpha::value() const {
  if (!targetsFound_) FindTargets();
  if (widget_) return widget_->alpha();
  if (panel_) return panel_->alpha();
  return 1.0f;
}

void TweenAlpha::SetValue(float alpha) {
  if (!targetsFound_) FindTargets();
  if (widget_) widget_->SetAlpha(alpha);
  if (panel_) panel_->SetAlpha(alpha);
}

void TweenAlpha::OnUpdate(float factor, bool) { SetValue(from + (to - from) * factor); }

engine::Ref<TweenAlpha> TweenAlpha::Begin(engine::Ref<engine::GameObject> go, float duration, float alpha) {
  auto tween = Prepare<TweenAlpha>(go, duration);
  if (!tween) return tween;
  tween->FindTargets();
  tween->from = tween->value();
  tween->to = alpha;
  if (duration <= 0.0f) {
    tween->Sample(1.0f, true);
    tween->SetEnabled(false);
  }
  return tween;
}

void TweenScale::OnUpdate(float factor, bool) { transform()->SetLocalScale(from + (to - from) * factor); }

engine::Ref<TweenScale> TweenScale::Begin(engine::Ref<engine::GameObject> go, float duration, engine::Vector3 scale) {
  auto tween = Prepare<TweenScale>(go, duration);
  if (!tween) return tween;
  tween->from = go->transform()->localScale();
  tween->to = scale;
  if (duration <= 0.0f) {
    tween->Sample(1.0f, true);
    tween->SetEnabled(false);
  }
  return tween;
}

engine::Color TweenColor::value() const {
  if (auto widget = GetComponent<Widget>()) return widget->color();
  return engine::Color::white();
}

void TweenColor::OnUpdate(float factor, bool) {
  if (auto widget = GetComponent<Widget>()) widget->SetColor(engine::Color::LerpUnclamped(from, to, factor));
}

engine::Ref<TweenColor> TweenColor::Begin(engine::Ref<engine::GameObject> go, float duration, engine::Color color) {
  auto tween = Prepare<TweenColor>(go, duration);
  if (!tween) return tween;
  tween->from = tween->value();
  tween->to = color;
  if (duration <= 0.0f) {
    tween->Sample(1.0f, true);
    tween->SetEnabled(false);
  }
  return tween;
}

}  // namespace ui
