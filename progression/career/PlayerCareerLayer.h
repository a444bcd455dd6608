#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/setup/MatchParameters.h"
#include "progression/career/PlayerCareerStages.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class PlayerCareerDialog;
class PlayerCareerLayer;
class StageGroupLine;

// The coach's speech board next to the current stage.
class CoachMessageBoard : public engine::Component {
 public:
  engine::Ref<ui::Label> label;
  engine::Vector3 offset;
  bool initialized = false;

  void Hide();
  // The text with "[name]" replaced by the player's name, at the stage's position plus offset.
  void Show(const std::string& text, engine::Vector3 position);
};

// One stage on the map: number (or "?"), stars, alpha by whether the stage is open, and a click
// that opens the stage dialog, or the tournament screen of a chain.
class PlayerCareerButton : public engine::Component {
 public:
  using StageDefinition = PlayerCareerStageDefinition::StageDefinition;

  engine::Ref<ui::Label> indexLabel;
  engine::Ref<ui::Label> nameLabel;
  engine::Ref<ui::Sprite> background;
  engine::Ref<ui::Sprite> markerSprite;
  engine::Ref<ui::Sprite> lockSprite;
  std::vector<engine::Ref<ui::Sprite>> stars;
  std::string activeStarSpriteName = "star";
  std::string nonActiveStarSpriteName = "star_empty";
  engine::Color buttonActiveColor{0, 0, 1, 1};
  std::shared_ptr<StageDefinition> stage;
  engine::Ref<PlayerCareerLayer> layer;
  bool isActive = false;
  bool isCurrent = false;
  int index = 0;

  void Init(std::shared_ptr<StageDefinition> shownStage, int stageIndex, engine::Ref<PlayerCareerLayer> owner);
  void SetStarCount(int count);
  void OnClick();
  void OnEnable() override;
};

// The career map: one button per stage of the career asset (normal stages, then optional ones),
// lines between them and the coach's message at the current stage. A click on an open stage
// opens the stage dialog; a chain opens the tournament screen.
// Not built yet: the fit to the screen's width, the scroll centring, the marker's pulse and a
// chain button's countdown.
class PlayerCareerLayer : public UILayer {
 public:
  using MatchLoader = std::function<void(std::shared_ptr<MatchParameters::MatchParams>)>;
  using ChainOpener = std::function<void(std::shared_ptr<PlayerCareerStageDefinition::StageDefinition>)>;
  // The shell fills these at start-up: load a match, open a chain's tournament screen.
  static void SetMatchLoader(MatchLoader loader);
  static void SetChainOpener(ChainOpener opener);
  static void LoadMatch(std::shared_ptr<MatchParameters::MatchParams> params);

  engine::Ref<CoachMessageBoard> coachBoard;
  engine::Ref<PlayerCareerDialog> dialog;
  engine::Ref<engine::GameObject> container;
  std::vector<engine::Ref<PlayerCareerButton>> buttons;
  std::vector<engine::Ref<ui::Sprite>> lines;
  std::vector<engine::Ref<StageGroupLine>> groupLines;

  // Builds the screen (hidden) under parent, with its stage dialog.
  static engine::Ref<PlayerCareerLayer> Build(const engine::Ref<engine::GameObject>& parent);

  std::shared_ptr<PlayerCareerStages> stageDefinition() const { return PlayerCareerStages::instance(); }
  void Init();
  int DrawLine(int lineIndex, bool active, engine::Color color, engine::Vector3 start, engine::Vector3 end);
  // The button of a normal stage, or null at or beyond the number of buttons.
  engine::Ref<PlayerCareerButton> ButtonForStage(int stageIndex) const;
  engine::Ref<PlayerCareerButton> currentButton() const;

  // Developer operations, bound to no control unless the developer setting is on.
  void PassStage();
  void ResetCareer();

  void Awake() override { Init(); }
  void OnEnable() override;
  void OnEnter() override;
};
