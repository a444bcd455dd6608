#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

// The player's level with its stars: level number, progress within the level, the level's name
// and the stars collected over the stars that reach the next level. Redrawn when shown and when a
// cloud save replaced the local one ("MessageConflictResolved").
class StarRankControl : public engine::Component {
 public:
  engine::Ref<ui::Label> levelIndexLabel;
  engine::Ref<ui::Sprite> levelSlider;
  engine::Ref<ui::Label> levelNameLabel;
  engine::Ref<ui::Label> starsCountLabel;

  void UpdateDisplay();

  void OnEnable() override;
  void OnDisable() override { messages_.clear(); }

 private:
  std::vector<engine::ScopedConnection> messages_;
};

// The player's rating: "Rating: 1212", or the cap with "(max)". Redrawn like StarRankControl.
class EloRankButton : public engine::Component {
 public:
  engine::Ref<ui::Label> rankLabel;

  void UpdateDisplay();

  void OnEnable() override;
  void OnDisable() override { messages_.clear(); }

 private:
  std::vector<engine::ScopedConnection> messages_;
};
