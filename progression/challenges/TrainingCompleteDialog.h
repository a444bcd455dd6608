#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/character/TrainingConfig.h"

namespace ui {
class Label;
class Particle2D;
class Sprite;
class Widget;
}  // namespace ui
class StarsTable;
class UIStyledItem;

// The result of a training game: its verdict and stars, the hits, the skill's improvement and
// the bonus, and the skill level rising on its bar with a star per whole level. The ok button acts
// once the animation is over. The optional timing-quality bar is not attached in this build.
class TrainingCompleteDialog : public engine::Component {
 public:
  struct TrainingCompleteStats {
    float previousSkillLevel = 0;
    float currentSkillLevel = 0;
    TrainingConfig::Training training;
    int stars = 0;
    std::string achievementString;
    float improvementPercent = 0;
    float bonusPercent = 0;
  };
  using OnComplete = std::function<void()>;

  engine::Ref<ui::Sprite> sliderSprite;
  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Label> textLabel;
  std::vector<engine::Ref<ui::Sprite>> stars;
  engine::Ref<ui::Label> topTitleLabel;
  engine::Ref<ui::Label> subtitle1Label;
  engine::Ref<ui::Label> subtitle2Label;
  engine::Ref<ui::Label> subtitle2RightLabel;
  engine::Vector3 starInitialScale{3, 3, 3};
  float starScaleInDuration = 0.25f;
  float starDelay = 0.1f;
  float inTextDelay = 0.25f;
  OnComplete onComplete;
  engine::Ref<engine::GameObject> okButton;
  // One star per whole skill level, a star more at each level reached.
  engine::Ref<StarsTable> starsTable;
  // Emitted when the level bar starts to move (its object is switched on then).
  engine::Ref<ui::Particle2D> particles;
  PlayerStatsManager::SkillType skillType = PlayerStatsManager::SkillType::Attack;
  TrainingCompleteStats trainingCompleteStats;
  bool okActive = true;

  static engine::Ref<TrainingCompleteDialog> Build(const engine::Ref<engine::GameObject>& parent);

  // Fills the dialog from the stats and pushes it modally.
  void Show(const TrainingCompleteStats& stats, OnComplete complete);
  void OnOkPressed();
  void ShowStars(int starsCount);
  void ScaleFromTo(engine::Ref<ui::Widget> widget, engine::Vector3 scale0, engine::Vector3 scale1, float alpha0,
                   float alpha1, float duration);

  // "Awesome Training" from 3 stars, "Great Training" at 2, else "Good Training".
  static std::string Verdict(int stars);
  // skill + " improved: " + the percent ("###.00" below 1, else the whole part) + "%".
  static std::string ImprovementText(const std::string& skill, float improvementPercent);
  // "Bonus: " + the bonus to the nearest whole number (halves to even) + "%".
  static std::string BonusText(float bonusPercent);

  void OnEnable() override;

 private:
  engine::Routine DoImprovement();
  engine::Routine DoShowStars(int starsCount);
  static engine::Routine DoScaleFromTo(engine::Ref<ui::Widget> widget, engine::Vector3 scale0, engine::Vector3 scale1,
                                       float alpha0, float alpha1, float duration);
  void SetStar(size_t index, bool active);
  bool filled_ = false;
  std::string SkillName() const { return TrainingConfig::NameOf(skillType); }
};
