#include "ui/WidgetEffects.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Time.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Table.h"
#include "ui/Widget.h"

namespace ui {

void BlinkWidget::Awake() {
  if (!widget) widget = GetComponent<Widget>();
  Step(engine::Time::deltaTime());
}

void BlinkWidget::Update() { Step(engine::Time::deltaTime()); }

void BlinkWidget::Step(float deltaTime) {
  if (!widget) return;
  const float t = duration > 0.0f ? time + deltaTime * static_cast<float>(direction) / duration : 1.0f;
  if (t >= 1.0f) {
    direction = -1;
  } else if (t <= 0.0f) {
    direction = 1;
  }
  time = std::clamp(t, 0.0f, 1.0f);
  widget->SetAlpha(startAlpha + (endAplha - startAlpha) * time);
}

void CrossFade::Update() { Step(engine::Time::deltaTime()); }

void CrossFade::Step(float deltaTime) {
  if (!fadeIn || !fadeOut) return;
  if (time == 0.0f && fadeIn == changeTextLabel && !texts.empty()) {
    if (auto label = changeTextLabel.As<Label>())
      label->SetText(texts[engine::Random::Range(0, static_cast<int>(texts.size()))]);
  }
  time += deltaTime;
  const float f = crossFadeDuration > 0.0f ? std::clamp((time - initialDelay) / crossFadeDuration, 0.0f, 1.0f)
                                           : (time >= initialDelay ? 1.0f : 0.0f);
  fadeIn->SetAlpha(f);
  fadeOut->SetAlpha(1.0f - f);
  if (time > initialDelay + crossFadeDuration + delay) {
    time = 0.0f;
    std::swap(fadeIn, fadeOut);
  }
}

void ZbTapButton::OnClick() {
  // Copied: a callback may change the list.
  const std::vector<std::function<void()>> callbacks = onClick;
  for (const auto& callback : callbacks) {
    if (callback) callback();
  }
}

engine::Ref<Table> FitGridInPanel::grid() {
  if (!grid_) grid_ = GetComponent<Table>();
  return grid_;
}

void FitGridInPanel::OnEnable() {
  if (!started) {
    started = true;
    initPosition = transform()->localPosition();
  }
  if (doCentre && panel) {
    transform()->SetLocalPosition({initPosition.x - 0.25f * panel->clipSize.x, initPosition.y, initPosition.z});
  }
}

}  // namespace ui
