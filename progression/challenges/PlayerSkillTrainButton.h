#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/challenges/PlayerSkills.h"
#include "screens/UIStyledItem.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
class MatchControllerInterface;
class ChallengeFailDialog;

// One substage of a skill item: its start checks and charges, its hit-targets match on the game
// screen (with the item's loop parameters when the substage uses the skill), and, as the match's
// events delegate, the run's progress and the item's stars. Styled as passed, next or locked (and
// the item's last), with the stars of the current run. The scene's card (SkillMatchLoading) shows
// before and after the match; without one the match starts and ends at once.
class PlayerSkillTrainButton : public engine::Component {
 public:
  using Item = PlayerSkills::SkillItem;
  using Substage = PlayerSkills::SkillItem::SkillItemSubstage;

  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Label> energyLabel;
  engine::Ref<ui::Label> priceLabel;
  engine::Ref<ui::Label> buttonLabel;
  engine::Ref<ui::Sprite> buttonSprite;
  std::vector<engine::Ref<ui::Sprite>> stars;
  UIStyledItem::StyleSet activeStyle;
  UIStyledItem::StyleSet passedStyle;
  UIStyledItem::StyleSet locketStyle;
  UIStyledItem::StyleSet lastStyle;
  const Item* skill = nullptr;
  const Substage* substage = nullptr;
  // The text of the last refusal or result dialog; empty when a match started.
  std::string lastMessage;

  void Init(const Item& item, const Substage& sub);
  void OnClick();
  // The substage's match on the game screen.
  void ShowMatch();
  void StartMatch(MatchControllerInterface& match);
  void MatchComplete(MatchControllerInterface& match);
  // The answer of the more-balls offer (ChallengeFailDialog), which no flow attaches: bought, the
  // game goes on with 5 more balls; declined, the game screen closes and the dialog switches out.
  void OnMoreBallsOffered(bool bought, const engine::Ref<ChallengeFailDialog>& dialog);
  static constexpr int kMoreBalls = 5;

 private:
  void Message(const std::string& header, const std::string& text);
};
