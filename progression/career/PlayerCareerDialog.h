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
class Sprite;
}  // namespace ui

// The stage dialog the career map opens on a single-match stage: the stage's name and goal, the
// opponent with its stars, the energy cost, the first-win prize and a play button that counts
// down while the stage waits. Play applies the gates (tutorial, waiting time, energy, a too-strong
// opponent) and then starts the match through the map's callback.
// Not built yet: the forced-equipment previews, the skill comparison rows and the rows of a
// chain's sub-stages (the map sends chains to the tournament screen).
class PlayerCareerDialog : public engine::Component {
 public:
  using StageDefinition = PlayerCareerStageDefinition::StageDefinition;
  using GameParameters = PlayerCareerStageDefinition::GameParameters;

  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Label> descriptionLabel;
  engine::Ref<ui::Label> nameLabel;
  std::vector<engine::Ref<ui::Sprite>> stars;
  engine::Ref<ui::Label> energyLabel;
  engine::Ref<engine::GameObject> energyObject;
  engine::Ref<ui::Label> playLabel;
  engine::Ref<engine::GameObject> prizeObject;
  engine::Ref<ui::Label> prizeLabel;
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
  void ShowStage(const StageDefinition& shownStage);
  // The opponent's average skill lead over the player's display skills is above the stage's
  // minAvgDifference.
  bool IsOpponentTooDifficult() const;
  void OnPlay();
  void OnCancel();

 private:
  engine::Routine DoSetTimeTillNextMatch();
};
