#pragma once

#include <functional>
#include <vector>

#include "core/Seam.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/character/TrainingButton.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class Table;
}  // namespace ui
class BuyTrainerButton;

// The training screen of one skill: its title and description, a button per training of the
// skill, and the trainer to hire. The player's character stands beside the list while it shows.
class TrainingAspectLayer : public UILayer {
 public:
  using SkillType = PlayerStatsManager::SkillType;

  engine::Ref<ui::Table> table;
  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Label> subtitleLabel;
  engine::Ref<engine::Transform> firstButton;
  bool needsToBeHired = false;
  SkillType skillType = SkillType::Attack;
  std::vector<engine::Ref<TrainingButton>> buttons;  // the training offers, in screen order
  engine::Ref<BuyTrainerButton> buyTrainerButton;

  const std::vector<engine::Ref<TrainingButton>>& trainingButtons() const { return buttons; }

  // Builds the screen (hidden) under parent.
  static engine::Ref<TrainingAspectLayer> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);
  // Adds the labels, the list and the trainer button to the layer's object (a "Title" label
  // already there serves as the title).
  static void BuildContent(const engine::Ref<TrainingAspectLayer>& layer);

  // Stores the skill and pushes this screen, activated. False when no navigation is current.
  bool Show(SkillType type);
  // Fills the title, the description and one button per training of the skill.
  void Init(SkillType type);
  void Reload() { Init(skillType); }
  void ScrollToTop();

  void OnEnable() override;
  void OnDisable() override;

  // The seam that shows the menu's character view beside the list (filled by the shell; empty:
  // nothing).
  struct CharacterShower : SeamCall<void(bool shown)> {
    using SeamCall::SeamCall;
  };

 private:
  engine::Routine DoScrollToTop();
  bool shown_ = false;
};
