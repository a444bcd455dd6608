#pragma once

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "progression/career/PlayerCareerStageDefinition.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class ScrollView;
class Sprite;
class Table;
}  // namespace ui

class TournamentStageButton;

// The match list of a tournament stage: one button per sub-stage in a horizontal scroll view,
// titled with the stage and the match to win next. Opening it starts a finished run (lost or
// complete) again at the first match.
class TournamentLayer : public UILayer {
 public:
  using StageDefinition = PlayerCareerStageDefinition::StageDefinition;
  static constexpr const char* kButtonTemplate = "TournamentStageButton";

  engine::Ref<ui::Table> table;
  engine::Ref<ui::ScrollView> scrollView;
  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Sprite> flagSprite;
  std::vector<engine::Ref<TournamentStageButton>> stageButtons;
  std::shared_ptr<StageDefinition> stage;

  // Builds the screen (hidden) under parent, with its button template.
  static engine::Ref<TournamentLayer> Build(const engine::Ref<engine::GameObject>& parent);

  // Stores the stage and pushes the screen.
  void Show(std::shared_ptr<StageDefinition> shownStage);
  void Refresh() { Init(stage); }
  void Init(std::shared_ptr<StageDefinition> shownStage);
  void ScrollToInitial();

  void OnEnable() override { Init(stage); }

 private:
  engine::Routine DoScrollToInitial();
};
