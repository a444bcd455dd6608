#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "progression/character/PlayerStatsManager.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One skill row of the skill card: the skill's name, its count, the bar of its value and a second
// bar of the value with a previewed gain.
class SkillLevelDisplay : public engine::Component {
 public:
  engine::Ref<ui::Label> nameLabel;
  engine::Ref<ui::Label> countLabel;
  engine::Ref<ui::Sprite> fillSprite;
  engine::Ref<ui::Sprite> gainFillSprite;
  int skillTypeIndex = 0;
  // Not owned: the menu's stats manager, which outlives the card.
  const PlayerStatsManager* character = nullptr;

  // A row with its labels and bars under parent.
  static engine::Ref<SkillLevelDisplay> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

  // Shows the skill's value, the gain bar empty.
  void Init(const PlayerStatsManager* stats, PlayerStatsManager::SkillType type);
  // Shows the count and the gain bar with that many more points; the value bar stays.
  void SetGainFill(float gain);

  PlayerStatsManager::SkillType skillType() const { return static_cast<PlayerStatsManager::SkillType>(skillTypeIndex); }
};
