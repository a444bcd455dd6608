/*
 * Shows one named value for two sides as a pair of fill bars. The public entry points turn raw
 * values into shares of a common maximum and pass them to StartShowing, which stores the targets
 * and starts the label's tweens. Update then eases the bars toward those targets, frame by frame.
 */
#include "presentation/screens/IntroAttribute.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "progression/character/SkillProvider.h"
#include "progression/seasons/SkillDifferenceDisplay.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Tween.h"

namespace {

// A share of m; 0 for a non-positive m.
float Share(float value, float m) { return m > 0.0f ? value / m : 0.0f; }

}  // namespace

void IntroAttribute::Awake() {
  if (nameLabel) nameLabel->SetText("");
  if (leftFill) leftFill->SetFillAmount(0);
  if (rightFill) rightFill->SetFillAmount(0);
}

void IntroAttribute::ShowForSkill(SkillType type, const SkillProvider& left, const SkillProvider& right,
                                  float duration) {
  const float a = left.GetSkillValue(type);
  const float b = right.GetSkillValue(type);
  // The floor keeps the divisor above zero and small values from filling a bar: speeds 1 and 1.5
  // divide by 2 and give 0.5 and 0.75.
  const float m = std::max({a, b, type == SkillType::Speed ? 2.0f : 10.0f});
  StartShowing(SkillDifferenceDisplay::SkillName(type), a / m, b / m, duration);
}

void IntroAttribute::ShowForFloat(const std::string& name, float left, float right, float minMaxValue, float duration) {
  const float m = std::max({left, right, minMaxValue});
  StartShowing(name, Share(left, m), Share(right, m), duration);
}

void IntroAttribute::StartShowing(const std::string& name, float leftValue, float rightValue, float duration) {
  if (nameLabel) {
    nameLabel->gameObject()->SetActive(true);
    nameLabel->SetText(name);
    nameLabel->SetAlpha(0);
    nameLabel->transform()->SetLocalScale({1, 2, 1});
    ui::TweenAlpha::Begin(nameLabel->gameObject(), duration, 1);
    ui::TweenScale::Begin(nameLabel->gameObject(), duration, {1, 1, 1});
  }
  leftProperty = Property{leftValue, leftFill};
  rightProperty = Property{rightValue, rightFill};
  const bool rightIsSmaller = rightValue <= leftValue;
  if (leftFill) leftFill->SetColor(rightIsSmaller ? maxColor : minColor);
  if (rightFill) rightFill->SetColor(rightIsSmaller ? minColor : maxColor);
}

void IntroAttribute::Update() {
  if (!leftProperty || !rightProperty) return;
  // The clamp stops a long frame from overshooting the target. At speed 5 a 0.1 s frame gives 0.5,
  // so a bar at 0 with target 0.8 goes to 0.4, then 0.6.
  const float step = std::clamp(engine::Time::unscaledDeltaTime() * speed, 0.0f, 1.0f);
  for (const Property* p : {&*leftProperty, &*rightProperty}) {
    if (p->fillSprite)
      p->fillSprite->SetFillAmount(p->fillSprite->fillAmount() +
                                   step * (p->propertyValue - p->fillSprite->fillAmount()));
  }
}
