#include "progression/SkillDifferenceDisplay.h"

#include <algorithm>

#include "engine/Time.h"
#include "progression/SkillProvider.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

const char* SkillName(PlayerStatsManager::SkillType type) {
  switch (type) {
    case PlayerStatsManager::SkillType::Attack: return "Attack";
    case PlayerStatsManager::SkillType::Defence: return "Defence";
    case PlayerStatsManager::SkillType::Racket: return "Racket";
    case PlayerStatsManager::SkillType::Speed: return "Speed";
    case PlayerStatsManager::SkillType::Topspin: return "Topspin";
    case PlayerStatsManager::SkillType::Backspin: return "Backspin";
    case PlayerStatsManager::SkillType::Serve: return "Serve";
  }
  return "";
}

}  // namespace

void SkillDifferenceDisplay::Init(SkillType type, const SkillProvider& left, const SkillProvider& right, bool canFill) {
  skillType = type;
  const float a = left.GetSkillValue(type);
  const float b = right.GetSkillValue(type);
  const float m = std::max({a, b, type == SkillType::Speed ? 2.0f : 10.0f});
  leftTarget = std::clamp(a / m, 0.0f, 1.0f);
  rightTarget = std::clamp(b / m, 0.0f, 1.0f);
  filling = canFill;
  if (nameLabel) nameLabel->SetText(SkillName(type));
  const bool leftLeads = a >= b;
  if (leftFill) {
    leftFill->SetFillAmount(0);
    leftFill->SetColor(leftLeads ? maxColor : minColor);
  }
  if (rightFill) {
    rightFill->SetFillAmount(0);
    rightFill->SetColor(leftLeads ? minColor : maxColor);
  }
}

void SkillDifferenceDisplay::Update() {
  if (!filling) return;
  const float step = std::clamp(engine::Time::unscaledDeltaTime() * speed, 0.0f, 1.0f);
  if (leftFill) leftFill->SetFillAmount(leftFill->fillAmount() + step * (leftTarget - leftFill->fillAmount()));
  if (rightFill) rightFill->SetFillAmount(rightFill->fillAmount() + step * (rightTarget - rightFill->fillAmount()));
}
