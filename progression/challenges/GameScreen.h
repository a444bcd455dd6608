#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/BehaviourSingleton.h"
#include "core/Seam.h"
#include "engine/Ref.h"
#include "match/setup/MatchEventsDelegate.h"
#include "match/setup/MatchParameters.h"
#include "progression/challenges/TrainingCompleteDialog.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/character/TrainingConfig.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
}

// The in-menu match screen: a training's hit-targets game after the training is started, or a
// skill challenge's substage, played by the menu's own match start script while the menu's
// character view shows the game.
class GameScreen : public UILayer, public MatchEventsDelegate, public SceneInstance<GameScreen> {
 public:
  // The seam of what the menu scene does for the screen (filled by the shell): its game view,
  // arena and match start script.
  class Stage {
   public:
    virtual ~Stage() = default;
    // The game view on, the match display's arrow and table highlight off, the previous match's
    // objects gone, the arena look of that name (when there is one), the currency header off.
    virtual void Prepare(const std::string& arenaName) = 0;
    // Starts the match of the parameters (stored as the current match) on the menu's start script.
    virtual void StartMatch(std::shared_ptr<MatchParameters::MatchParams> params) = 0;
    // The match's objects gone, the game view off, the currency header back.
    virtual void Clear() = 0;
    // The running hit-targets game goes on with that many more balls; without one, nothing.
    virtual void ResumeWithBalls(int /*balls*/) {}
  };

  std::optional<TrainingConfig::Training> training;
  std::string arenaName = "Arena2-Ludrin2";
  engine::Ref<ui::Label> titleLabel;
  float startLevel = 0;
  PlayerStatsManager::SkillType skillType = PlayerStatsManager::SkillType::Attack;
  const TrainingConfig::TrainingGameDefinition* trainingGameDefinition = nullptr;
  std::shared_ptr<MatchParameters::MatchParams> matchParams;
  engine::Ref<TrainingCompleteDialog> completeDialog;
  // The result of the last training game.
  std::optional<TrainingCompleteDialog::TrainingCompleteStats> lastStats;

  // Builds the screen (hidden) and its training-complete dialog under parent.
  static engine::Ref<GameScreen> Build(const engine::Ref<engine::GameObject>& parent);

  // Starts the timed training (price, energy, finish time) and pushes the screen for its game;
  // false when the training refused to start.
  bool Show(const TrainingConfig::Training& t);
  // Pushes the screen for a skill-challenge substage.
  void Show(std::shared_ptr<MatchParameters::MatchParams> params);

  void StartMatch(MatchControllerInterface& match) override;
  // Scores the game and shows the training-complete dialog; the match shows nothing.
  std::optional<MatchEndScreen> MatchComplete(MatchControllerInterface& match) override;
  // Starts the training game's match (the trainer dialog's "Begin Training").
  void StartTrainingMatch();

  // The skill a training trains: Attack, replaced by each boost's skill in turn.
  static PlayerStatsManager::SkillType TrainedSkill(const TrainingConfig::Training& t);
  // 5 x stars - 5: 0, 5 or 10.
  static float BonusPercent(int stars) { return 5.0f * static_cast<float>(stars) - 5.0f; }

  void Awake() override { SetInstance(engine::Ref<GameScreen>(this)); }
  void OnDestroy() override { ReleaseInstance(this); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayTrainingGame();
  bool staged_ = false;
};
