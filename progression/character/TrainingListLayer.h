#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "progression/character/TrainingButton.h"
#include "progression/character/TrainingConfig.h"

namespace ui {
class ScrollView;
class Table;
}  // namespace ui

// A scrolling list of training buttons that fills itself whenever it becomes active; GymLayer
// lists attribute trainings, PractiseLayer skill trainings.
class TrainingListLayer : public engine::Component {
 public:
  engine::Ref<ui::Table> grid;
  engine::Ref<ui::ScrollView> view;
  std::vector<engine::Ref<TrainingButton>> trainingButtons;
  bool isAligned = false;

  // The trainings shown, built on first use and kept for the screen's life.
  const std::vector<TrainingConfig::Training>& myTrainings();
  virtual std::vector<TrainingConfig::Training> GetMyTrainingList() const = 0;
  void InitialiseButtonsForPage();
  void GeneratePage() { InitialiseButtonsForPage(); }
  void InitialiseButton(const engine::Ref<TrainingButton>& button, const TrainingConfig::Training* training);

  void OnEnable() override;
  void Update() override;

 protected:
  // The button's set-up for the list's first type.
  virtual void InitFirstType(TrainingButton& button, const TrainingConfig::Training& training) const = 0;
  // Builds the scroll view and grid of a list under go.
  static void BuildList(TrainingListLayer& layer, const engine::Ref<engine::GameObject>& go);

 private:
  std::optional<std::vector<TrainingConfig::Training>> myTrainings_;
};

class GymLayer : public TrainingListLayer {
 public:
  std::vector<PlayerStatsManager::AttributeType> attributesToDisplay;

  // The list (inactive: set its display list, then activate it) under parent.
  static engine::Ref<GymLayer> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);
  bool IsAttrTypeInDisplayList(PlayerStatsManager::AttributeType type) const;
  std::vector<TrainingConfig::Training> GetMyTrainingList() const override;

 protected:
  void InitFirstType(TrainingButton& button, const TrainingConfig::Training& training) const override;
};

class PractiseLayer : public TrainingListLayer {
 public:
  std::vector<PlayerStatsManager::SkillType> skillsToDisplay;

  // The list (inactive: set its display list, then activate it) under parent.
  static engine::Ref<PractiseLayer> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);
  bool IsSkillTypeInDisplayList(PlayerStatsManager::SkillType type) const;
  std::vector<TrainingConfig::Training> GetMyTrainingList() const override;

 protected:
  void InitFirstType(TrainingButton& button, const TrainingConfig::Training& training) const override;
};
