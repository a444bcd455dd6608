#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "progression/character/PlayerStatsManager.h"

class SkillProvider;
namespace ui {
class Label;
class Sprite;
}  // namespace ui

// A simpler skill-bar widget: two facing fill bars under a name, each filled to its share of the
// larger value, growing on real time. Nothing in the game shows it.
class IntroAttribute : public engine::Component {
 public:
  using SkillType = PlayerStatsManager::SkillType;

  struct Property {
    float propertyValue = 0.0f;  // the target fill, 0 to 1
    engine::Ref<ui::Sprite> fillSprite;
  };

  engine::Ref<ui::Label> nameLabel;
  engine::Ref<ui::Sprite> leftFill;
  engine::Ref<ui::Sprite> rightFill;
  engine::Color minColor{0.6f, 0.6f, 0.6f, 1};
  engine::Color maxColor{0.2f, 0.8f, 0.2f, 1};
  SkillType skillType = SkillType::Attack;  // read by nothing
  float speed = 5;
  std::optional<Property> leftProperty;
  std::optional<Property> rightProperty;

  void Awake() override;
  // Shares of the larger value, at least 2 for speed and 10 for the other skills.
  void ShowForSkill(SkillType type, const SkillProvider& left, const SkillProvider& right, float duration);
  // Shares of the larger of the values and minMaxValue.
  void ShowForFloat(const std::string& name, float left, float right, float minMaxValue, float duration);
  // The name fades and shrinks in over duration; the smaller bar gets minColor (on a tie the
  // right one).
  void StartShowing(const std::string& name, float leftValue, float rightValue, float duration);
  void Update() override;
};
