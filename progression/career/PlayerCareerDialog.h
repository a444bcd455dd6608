#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "progression/career/PlayerCareerStageDefinition.h"

namespace ui {
class Label;
class ScrollView;
class Sprite;
class Table;
}  // namespace ui

class SkillDifferenceDisplay;
class TournamentCareerDialogStage;
class UIAnimationElement;

// The stage dialog the career map opens on a single-match stage: the stage's name and goal, the
// opponent with its flag and stars, the energy cost, the first-win prize, the forced equipment,
// the rows of a chain's sub-stages, the player's and the opponent's skills row by row, a play
// button that counts down while the stage waits and a close button (OnCancel). Play applies the gates (tutorial,
// waiting time, energy, a too-strong opponent) and then starts the match through the map's callback.
class PlayerCareerDialog : public engine::Component {
 public:
  using StageDefinition = PlayerCareerStageDefinition::StageDefinition;
  using GameParameters = PlayerCareerStageDefinition::GameParameters;

  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Label> descriptionLabel;
  engine::Ref<ui::Label> nameLabel;
  engine::Ref<ui::Sprite> flagSprite;
  std::vector<engine::Ref<ui::Sprite>> stars;
  engine::Ref<ui::Label> energyLabel;
  engine::Ref<engine::GameObject> energyObject;
  engine::Ref<ui::Label> playLabel;
  engine::Ref<engine::GameObject> prizeObject;
  engine::Ref<ui::Label> prizeLabel;
  engine::Ref<ui::Label> humanNameLabel;
  engine::Ref<ui::Sprite> humanFlagSprite;
  engine::Ref<ui::Table> skillsTable;
  // On the skills table's parent.
  engine::Ref<ui::ScrollView> skillsScrollView;
  std::vector<engine::Ref<SkillDifferenceDisplay>> differenceDisplays;
  // Rows of a chain's sub-stages, made with the dialog.
  std::vector<engine::Ref<TournamentCareerDialogStage>> dialogStages;
  engine::Ref<engine::GameObject> racketAndShoesObject;
  engine::Ref<UIAnimationElement> racketAndShoesAnimation;
  engine::Ref<ui::Sprite> racket;
  engine::Ref<ui::Sprite> shoes;
  std::shared_ptr<StageDefinition> stage;
  std::function<void()> onComplete;
  // Why the last press of Play did not start the match (the gate's message); empty when it did
  // or when the gate is only a question.
  std::string lastRefusal;

  // Builds the dialog (hidden) under parent, with three stars.
  static engine::Ref<PlayerCareerDialog> Build(const engine::Ref<engine::GameObject>& parent);

  // Draws a star row: the first count stars active ("Star.Active" style, else white), the others
  // inactive ("Star.NotActive", else black).
  static void SetStarCount(const std::vector<engine::Ref<ui::Sprite>>& stars, int count);

  void Show(std::shared_ptr<StageDefinition> shownStage, std::function<void()> onPlay);
  void ShowEquipment(const StageDefinition& shownStage);
  void ShowTournament(const StageDefinition& shownStage);
  void ShowStage(const StageDefinition& shownStage);
  // The skill comparison against the parameters' opponent, one row per display skill.
  void InitStats(const GameParameters& gameParams);
  // The opponent's average skill lead over the player's display skills is above the stage's
  // minAvgDifference.
  bool IsOpponentTooDifficult() const;
  void OnPlay();
  void OnCancel();

 private:
  engine::Routine DoSetTimeTillNextMatch();
  engine::Routine DoScrollToTop();
};
