#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Seam.h"
#include "engine/Ref.h"
#include "progression/challenges/PlayerSkillTrainButton.h"
#include "progression/challenges/PlayerSkills.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class ScrollView;
class Table;
}  // namespace ui

// The challenge screen of one skill item: its title, what it unlocks, and a button per substage in
// a scrolled row, the next one to play aligned to the row's left. A lost or complete run starts
// again at the first substage whenever the screen shows.
class PlayerSkillTrainLayer : public UILayer {
 public:
  engine::Ref<ui::Table> table;
  engine::Ref<ui::ScrollView> scroll;
  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Label> subtitleLabel;
  std::vector<engine::Ref<PlayerSkillTrainButton>> buttons;
  const PlayerSkills::SkillItem* skillItem = nullptr;

  static engine::Ref<PlayerSkillTrainLayer> Build(const engine::Ref<engine::GameObject>& parent,
                                                  const std::string& name);
  // Adds the labels and the list to the layer's object (a "Title" label already there serves).
  static void BuildContent(const engine::Ref<PlayerSkillTrainLayer>& layer);

  // Sets the item and pushes the screen.
  void Show(const PlayerSkills::SkillItem& item);
  void Init(const PlayerSkills::SkillItem& item);
  // "Unlock {name}"'s subtitle: the loop-shot level's chance, or the item's description.
  static std::string Subtitle(const PlayerSkills::SkillItem& item);

  // The button of the substage to play next after the last Init; empty when none.
  engine::Ref<PlayerSkillTrainButton> nextButton;

  // The seam of what the screen does to the menu around it when it shows: the interface
  // background with the carbon panel turned out and the currency header. Filled by the shell;
  // empty does nothing.
  struct MenuAround : SeamCall<void()> {
    using SeamCall::SeamCall;
  };

  void OnEnable() override;
};
