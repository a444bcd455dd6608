#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Seam.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/setup/MatchParameters.h"
#include "progression/career/PlayerCareerStages.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class ScrollView;
class Sprite;
}  // namespace ui

class PlayerCareerDialog;
class PlayerCareerLayer;
class StageGroupLine;
class TournamentCareerDialog;
class TournamentLayer;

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

// One stage on the map: number (or "?"), flag, stars, alpha by whether the stage is open, the
// current stage's pulsing marker, a chain's next match with both flags and its countdown, and a
// click that opens the stage dialog, or the tournament screen of a chain.
class PlayerCareerButton : public engine::Component {
 public:
  using StageDefinition = PlayerCareerStageDefinition::StageDefinition;

  engine::Ref<ui::Label> indexLabel;
  engine::Ref<ui::Label> nameLabel;
  engine::Ref<ui::Sprite> background;
  engine::Ref<ui::Sprite> flagSprite;
  engine::Ref<ui::Sprite> markerSprite;
  float markerDuration = 0.5f;
  float markerDelay = 0.5f;
  float markerScale = 4.0f;
  engine::Ref<ui::Sprite> lockSprite;
  // A chain's next match: its name, the player's and the opponent's flags and the countdown.
  engine::Ref<engine::GameObject> subtitleObject;
  engine::Ref<ui::Label> subTitle;
  engine::Ref<ui::Sprite> flag1;
  engine::Ref<ui::Sprite> flag2;
  engine::Ref<ui::Label> startsInLabel;
  std::vector<engine::Ref<ui::Sprite>> stars;
  std::string activeStarSpriteName = "star";
  std::string nonActiveStarSpriteName = "star_empty";
  engine::Color buttonActiveColor{0, 0, 1, 1};
  std::shared_ptr<StageDefinition> stage;
  engine::Ref<PlayerCareerLayer> layer;
  bool isActive = false;
  bool isCurrent = false;
  int index = 0;
  // The text of the last team-gate question.
  std::string lastMessage;

  void Init(std::shared_ptr<StageDefinition> shownStage, int stageIndex, engine::Ref<PlayerCareerLayer> owner);
  void SetStarCount(int count);
  void OnClick();
  void OnEnable() override;
  void UpdateActiveMatch(const StageDefinition::SubStageDefinition& substage);

 private:
  engine::Routine DoMarkAsCurrent();
  engine::Routine DoUpdateActiveMatch(const StageDefinition::SubStageDefinition* substage);
  std::string countdown_;
};

// The career map: one button per stage of the career asset (normal stages, then optional ones),
// lines between them, the groups' brackets and the coach's message at the current stage, in a
// scroll view centred on the current stage and fitted to the screen's width when it shows. A
// click on an open stage opens the stage dialog; a chain opens the tournament screen.
class PlayerCareerLayer : public UILayer {
 public:
  // The seam that loads a match (the map's and the tournament screen's): the shell fills it at
  // start-up.
  struct MatchLoader : SeamCall<void(std::shared_ptr<MatchParameters::MatchParams>)> {
    using SeamCall::SeamCall;
  };
  static void LoadMatch(std::shared_ptr<MatchParameters::MatchParams> params);
  // The seam that pushes and shows the main navigation's team screen for the team gate's "My
  // Team" (filled by the shell when the game has one; without it the answer logs that the screen
  // is missing).
  struct TeamScreenOpener : SeamCall<void()> {
    using SeamCall::SeamCall;
  };
  static void OpenTeamScreen();
  // The seam of the menu around the map, filled by the shell at start-up: shown (true) puts the
  // character view on its interface background with the carbon panel out and the currency header
  // up; hidden (false) turns the carbon panel back. Without it the map changes nothing around it.
  struct MenuAround : SeamCall<void(bool shown)> {
    using SeamCall::SeamCall;
  };

  engine::Ref<CoachMessageBoard> coachBoard;
  engine::Ref<PlayerCareerDialog> dialog;
  engine::Ref<TournamentLayer> tournamentLayer;
  // The tournament overview; no control of the map opens it.
  engine::Ref<TournamentCareerDialog> tournamentDialog;
  engine::Ref<engine::GameObject> container;
  // Carries the map's scroll view and its clipping panel.
  engine::Ref<ui::ScrollView> scrollView;
  std::vector<engine::Ref<PlayerCareerButton>> buttons;
  std::vector<engine::Ref<ui::Sprite>> lines;
  std::vector<engine::Ref<StageGroupLine>> groupLines;

  // Builds the screen (hidden) under parent, with its stage dialog, and the tournament screen and
  // overview beside it.
  static engine::Ref<PlayerCareerLayer> Build(const engine::Ref<engine::GameObject>& parent);

  std::shared_ptr<PlayerCareerStages> stageDefinition() const { return PlayerCareerStages::instance(); }
  void Init();
  int DrawLine(int lineIndex, bool active, engine::Color color, engine::Vector3 start, engine::Vector3 end);
  // The button of a normal stage, or null at or beyond the number of buttons.
  engine::Ref<PlayerCareerButton> ButtonForStage(int stageIndex) const;
  engine::Ref<PlayerCareerButton> currentButton() const;
  // The transform of button `stage` (normal stages first), or empty beyond the buttons.
  engine::Ref<engine::Transform> GetTransformForStage(int stage) const;
  // Fits the map to the clipping panel's width, one step a frame for `times` frames.
  engine::Routine DoScaleToWidth(int times);
  // One step of the fit.
  void ScaleToWidth();

  // Developer operations, bound to no control unless the developer setting is on.
  void PassStage();
  void ResetCareer();
  void StartTutorial();

  void Awake() override { Init(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnEnter() override;

 private:
  struct StageWalk;
  // The stages of Init: a stage's button (made once), the stage shown on it with the lines into
  // it, and a group's bracket (made once).
  engine::Ref<PlayerCareerButton> MakeStageButton(int index, const PlayerCareerStageDefinition::StageDefinition& stage);
  void ShowStage(StageWalk& walk, const std::shared_ptr<PlayerCareerStageDefinition::StageDefinition>& s,
                 const engine::Ref<PlayerCareerButton>& b);
  engine::Ref<StageGroupLine> MakeGroupLine(int index);
};
