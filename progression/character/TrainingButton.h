#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Seam.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/character/TrainingConfig.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
class UIStyledItem;
class EnergyControl;

// One training offer: its name, price, energy and lock state, three bars previewing the stat
// after the training, and the start checks (a running training, money, energy) before the
// training goes to the game screen.
class TrainingButton : public engine::Component {
 public:
  using SkillType = PlayerStatsManager::SkillType;
  using AttributeType = PlayerStatsManager::AttributeType;

  // The animated values of the stat the button shows.
  struct StatDisplayInfo {
    TrainingType trainingType = TrainingType::Skill;
    int32_t statIndex = 0;
    float initStatVal = 0;
    float finalStatVal = 0;
    float finalStatValNoMult = 0;
    std::string statName;
    float totalStatBoost = 0;
    float totalStatBoostNoMult = 0;
  };

  engine::Ref<ui::Label> trainingNameLabel;
  TrainingConfig::Training training;
  engine::Ref<ui::Label> statLevelDisplay;
  engine::Ref<ui::Label> priceLabel;
  engine::Ref<engine::GameObject> coinSprite;
  engine::Ref<engine::GameObject> dollarSprite;
  engine::Ref<ui::Label> energyCost;
  float fillRate = 1;
  float fillApproach = 0.95f;
  engine::Ref<ui::Label> lockTitle;
  engine::Ref<ui::Sprite> currentStatProgress;
  engine::Ref<ui::Sprite> statProgressAfterTraining;
  engine::Ref<ui::Sprite> statProgressAfterTrainingMult;
  engine::Ref<engine::GameObject> lockedDisplay;
  std::optional<StatDisplayInfo> statDisplayInfo;
  std::vector<engine::Ref<engine::Transform>> transformsToHideWhenLocked;
  engine::Ref<ui::Sprite> plusButtonSprite;
  engine::Ref<UIStyledItem> plusSpriteStyle;
  std::string plusButtonActiveSprite = "plus";
  std::string plusButtonNotActiveSprite = "plus_disabled";
  std::string plusSpriteActiveString = "Button.Add.Plus";
  std::string plusSpriteNotActiveString = "Button.Add.Plus.Disabled";
  engine::Ref<UIStyledItem> nameLabelStyle;
  std::string nameLabelActive = "Train.TitleLabel";
  std::string nameLabelNotActive = "Train.TitleLabel.NotActive";
  float totalBoost = 0;
  SkillType skillType = SkillType::Attack;

  // The text of the last refusal of a click (locked, running, money, energy); empty once a
  // training went to the game screen.
  std::string lastRefusal;

  // A button under parent with its labels, bars and plus button (the template of the lists).
  static engine::Ref<TrainingButton> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

  void Init(const TrainingConfig::Training& t, AttributeType attrType);
  void Init(const TrainingConfig::Training& t, SkillType type);
  void Init(const TrainingConfig::Training& t, float initStatVal, float finalStatVal, float finalStatValNoMult,
            const std::string& stat);

  bool isLocked() const;
  static bool HasPrereqAttributes(const TrainingConfig::Training& t);
  // The balance of the price's own currency covers the price.
  bool HasFunds() const;
  static bool HasFunds(const TrainingConfig::Training& t);

  void OnClick();
  void OnStartTraining();
  void GoToTraining();
  void UpdateStatLevelDisplay(float initStatVal, float finalStatVal, const std::string& stat);
  // Below 1 with two decimals and no leading zero (".50"), else the whole part ("30").
  static std::string FormatPercent(float improvementPercent);
  // The prerequisites dialog (no click shows it).
  void GetLockedReasonInfo();
  std::string LockedReasonText() const;
  void OnTrainingClick() {}

  void Update() override;

  // The seam of whether the menu's training lesson is due; filled by a module above (empty:
  // never due).
  struct LessonDueSource : SeamCall<bool()> {
    using SeamCall::SeamCall;
  };
  // The seam of the menu header's energy control that shows the spend (empty: no animation).
  struct EnergyControlSource : SeamCall<engine::Ref<EnergyControl>()> {
    using SeamCall::SeamCall;
  };

 private:
  PlayerStats* Stats() const;
  float CurrentValue() const;
  float ProjectedValue(float boost) const;
  void Refuse(const std::string& text) { lastRefusal = text; }

  // Label texts last written, so unchanged values write nothing.
  std::string shownImprovement_;
};
