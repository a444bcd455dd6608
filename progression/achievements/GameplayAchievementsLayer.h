#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class ScrollView;
class Table;
}  // namespace ui

class BarSliderControl;
class GameplayAchievement;

// One row of the achievements list: name, description, stages reached of all, and a slot per
// stage with its text and a full or empty bar.
class GameplayAchievementButton : public engine::Component {
 public:
  struct Stage {
    engine::Ref<ui::Label> label;
    engine::Ref<engine::GameObject> baseObject;
    engine::Ref<BarSliderControl> slider;
  };

  engine::Ref<ui::Label> title;
  engine::Ref<ui::Label> subtitle;
  engine::Ref<ui::Label> totalAchieved;
  std::vector<Stage> stages;
  GameplayAchievement* myAchievement = nullptr;

  // Fills the row; a stage reached and not shown yet is announced.
  void Init(GameplayAchievement& achievement);
};

// The gameplay achievements list, one row per referenced achievement, rebuilt each time it opens
// (which announces the stages reached since they were last shown) with the total of stages.
class GameplayAchievementsLayer : public UILayer {
 public:
  static constexpr const char* kRowTemplate = "GameplayAchievementButton";

  engine::Ref<ui::Label> totalAchievements;
  engine::Ref<ui::Table> table;
  engine::Ref<ui::ScrollView> view;
  std::vector<engine::Ref<GameplayAchievementButton>> buttons;

  // Builds the screen (hidden) under parent, with its row template.
  static engine::Ref<GameplayAchievementsLayer> Build(const engine::Ref<engine::GameObject>& parent,
                                                      const std::string& name);

  void GenerateAchievementTable();
  void OnEnable() override;
};

// Announces newly reached stages one after another, each for displayDuration seconds, then marks
// it shown (which saves). It listens to the achievements controller from its start.
class GameplayAchievementPopUp : public engine::Component {
 public:
  engine::Ref<engine::GameObject> popupContainer;
  engine::Ref<ui::Label> title;
  engine::Ref<ui::Label> totalAchieved;
  float displayDuration = 5.0f;
  std::deque<GameplayAchievement*> achievementsToShow;

  // Builds the pop-up under parent.
  static engine::Ref<GameplayAchievementPopUp> Build(const engine::Ref<engine::GameObject>& parent,
                                                     const std::string& name);

  void ShowAchievement(GameplayAchievement& achievement);
  bool isShowing() const { return showing_ != nullptr; }
  GameplayAchievement* showing() const { return showing_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override { subscription_.Disconnect(); }

 private:
  void ShowNext();
  engine::ScopedConnection subscription_;
  GameplayAchievement* showing_ = nullptr;
  float shownFor_ = 0.0f;
};
