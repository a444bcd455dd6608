#pragma once

#include <string>
#include <vector>

#include "core/config/GameConstants.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/character/SkillProvider.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui

class StatsLabel;

// One side of the season event screen: a name, a flag and a column of skill lines compared with
// the other side (green when ahead, red when behind, white when equal).
class CompetitorCard : public engine::Component {
 public:
  static constexpr const char* kLineTemplate = "CompetitorCardStatsLabel";

  engine::Ref<ui::Label> nameLabel;
  engine::Ref<ui::Sprite> flagSprite;
  engine::Ref<ui::Widget> widgetPanel;  // its bottom-left corner anchors the column
  int paddingx = 10;
  int paddingy = 6;
  std::vector<engine::Ref<StatsLabel>> stats;

  // Builds a card (its line template too) under parent.
  static engine::Ref<CompetitorCard> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                           engine::Vector3 position);

  void Init(const std::string& name, int flag, const SkillProvider& skillProvider,
            const SkillProvider& opponentSkillProvider);
};
