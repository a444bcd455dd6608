#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "progression/career/PlayerCareer.h"
#include "progression/career/PlayerCareerStageDefinition.h"

namespace ui {
class Label;
class ScrollView;
class Sprite;
class Table;
}  // namespace ui

// One sub-stage row of a tournament's overview and of the stage dialog: the sub-stage's name, its
// opponent's flag and the stars of the current run, faded for a played (0.5) or locked (0.25)
// match.
class TournamentCareerDialogStage : public engine::Component {
 public:
  engine::Ref<ui::Label> nameLabel;
  engine::Ref<ui::Sprite> flagSprite;
  std::vector<engine::Ref<ui::Sprite>> stars;

  // Builds a row under parent (the template of both lists).
  static engine::Ref<TournamentCareerDialogStage> Build(const engine::Ref<engine::GameObject>& parent);
  void Init(const PlayerCareerStageDefinition::StageDefinition::SubStageDefinition& subStage,
            PlayerCareer::StageProgress stageProgress, int index);
};

// A modal overview of a tournament stage: its name and flag, a row per sub-stage centred on the
// next match, and the stage's stars. The career map holds it; no control of the game opens it.
class TournamentCareerDialog : public engine::Component {
 public:
  using StageDefinition = PlayerCareerStageDefinition::StageDefinition;
  static constexpr const char* kEntryTemplate = "TournamentCareerDialogStage";

  engine::Ref<ui::Label> nameLabel;
  engine::Ref<ui::Label> descriptionLabel;
  engine::Ref<ui::Sprite> flagSprite;
  engine::Ref<ui::Table> table;
  engine::Ref<ui::ScrollView> scrollView;
  std::vector<engine::Ref<ui::Sprite>> stars;
  std::vector<engine::Ref<TournamentCareerDialogStage>> dialogStages;
  std::shared_ptr<StageDefinition> stage;
  std::function<void()> onComplete;

  // Builds the dialog (hidden) under parent, with its entry template.
  static engine::Ref<TournamentCareerDialog> Build(const engine::Ref<engine::GameObject>& parent);

  void Show(std::shared_ptr<StageDefinition> shownStage, std::function<void()> onPlay);
  // Runs the callback; the dialog stays open.
  void OnPlay();
  void OnCancel();
  void CenterOnScroll(engine::Ref<engine::Transform> target, int times);
};
