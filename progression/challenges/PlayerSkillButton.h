#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/challenges/PlayerSkills.h"
#include "screens/UIStyledItem.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
class PlayerSkillTrainLayer;

// One skill item on the special skills grid: its name, its style for passed, active or locked, a
// fill of the run's won substages while a run is under way, and its best stars. A tap opens its
// challenge screen, or tells why not.
class PlayerSkillButton : public engine::Component {
 public:
  using StyleSet = UIStyledItem::StyleSet;

  engine::Ref<ui::Label> nameLabel;
  std::vector<engine::Ref<ui::Sprite>> stars;
  engine::Ref<ui::Sprite> fill;
  StyleSet passedStyle;
  StyleSet activeStyle;
  StyleSet lockedStyle;
  // The asset's item, which outlives the grid.
  const PlayerSkills::SkillItem* skillItem = nullptr;
  // The challenge screen a tap opens.
  engine::Ref<PlayerSkillTrainLayer> trainLayer;
  // The text of the last dialog a tap opened; empty when it opened the challenge screen.
  std::string lastMessage;

  // A button with its labels, fill, stars and the three styles under parent.
  static engine::Ref<PlayerSkillButton> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

  void Init(const PlayerSkills::SkillItem& item);
  void OnClick();
  // Shows the item again, so that styles and stars follow progress.
  void OnEnable() override;

 private:
  void OpenChallenge();
  void Message(const std::string& header, const std::string& text);
};
