#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "progression/career/PlayerCareerStageDefinition.h"
#include "progression/challenges/PlayerSkills.h"
#include "screens/UIStyledItem.h"

namespace ui {
class Label;
}  // namespace ui
class UIAnimationElement;

// The card shown before a substage's match (its name, or the cup on an item's last substage, and
// what to hit) and after it (passed with its stars, or failed with why). The card plays in, waits
// its delay and calls back; Hide plays it out. While it shows before a match the back key is off.
// The component sits on an always-active holder, so the scene's instance is known from the start;
// `card` is the object it shows and hides.
class SkillMatchLoading : public engine::Component {
 public:
  using Substage = PlayerSkills::SkillItem::SkillItemSubstage;
  using Done = std::function<void()>;

  engine::Ref<engine::GameObject> card;
  engine::Ref<UIAnimationElement> inAnimation;
  engine::Ref<UIAnimationElement> outAnimation;
  engine::Ref<ui::Label> challengeTitleLabel;
  engine::Ref<ui::Label> challengeObjectiveLabel;
  engine::Ref<ui::Label> titleLabel;
  engine::Ref<engine::GameObject> cupSprite;
  UIStyledItem::StyleSet loadingStyle;
  UIStyledItem::StyleSet winStyle;
  UIStyledItem::StyleSet winStyleLast;
  UIStyledItem::StyleSet loseStyle;
  std::vector<engine::Ref<UIStyledItem>> stars;

  // The scene's card; empty when the scene has none.
  static engine::Ref<SkillMatchLoading> instance();
  // The holder with its card (hidden), labels, cup, stars and animations under parent.
  static engine::Ref<SkillMatchLoading> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

  void Show(const Substage& substage, float delay, Done onComplete);
  void ShowWin(const Substage& substage, int starCount, float delay, Done onComplete);
  void ShowLose(const Substage& substage, const std::string& loseExplanation, float delay, Done onComplete);
  void Hide(Done onComplete = nullptr);
  static std::string ChallengeObjectiveString(const PlayerCareerStageDefinition::GameParameters& gameParams);

  bool shown() const { return card && card->activeSelf(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void TitleOrCup(const Substage& substage);
  void StopAll();
  engine::Routine AnimateIn(float delay, Done onComplete);
  engine::Routine AnimateOut(Done onComplete);
  engine::Routine ShowStars(int starCount, float delay, Done onComplete);
};
