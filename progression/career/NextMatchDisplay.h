#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "progression/career/PlayerCareerStageDefinition.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class PlayerCareerLayer;

// A small panel for any menu screen: the current career stage's next match (a tournament's next
// sub-stage, else "Match Showdown"), both flags and the time till it starts, refreshed once a
// second until "Starts Now!".
class NextMatchDisplay : public engine::Component {
 public:
  engine::Ref<ui::Label> title;
  engine::Ref<ui::Label> timeRemaining;
  engine::Ref<ui::Sprite> flag1Sprite;
  engine::Ref<ui::Sprite> flag2Sprite;
  // Where the career asset is reached; must be set.
  engine::Ref<PlayerCareerLayer> careerLayer;
  std::shared_ptr<PlayerCareerStageDefinition::StageDefinition> currentStage;
  std::shared_ptr<PlayerCareerStageDefinition::GameParameters> activeGameParameters;

  // Builds the panel under parent at a local position.
  static engine::Ref<NextMatchDisplay> Build(const engine::Ref<engine::GameObject>& parent, engine::Vector3 position);

  void Init();
  void StartUpdatingTimeDisplay();
  void OnEnable() override { Init(); }

 private:
  engine::Routine DoUpdateTimeDisplay();
  std::string text_;
};
