#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/rules/GameStats.h"

namespace ui {
class Label;
class Widget;
}  // namespace ui

// One row of the match statistics screen: a description and both players' values, or a
// single value after the description.
class StatsButton : public engine::Component {
 public:
  engine::Ref<ui::Label> description;
  engine::Ref<ui::Label> player1;
  engine::Ref<ui::Label> player2;
  const GameStats::GameStatBase* myStat = nullptr;  // null for the header row

  void Init(const GameStats::GameStatBase& stat);
  // Left value, description, right value.
  void Init(const std::string& s1, const std::string& s2, const std::string& s3);
  // After delay seconds (scaled time) fades in and stretches from (4, 0, 1) over 0.4 s (real time).
  void AnimateIn(float delay);
  // The widget the row fades: its description label.
  engine::Ref<ui::Widget> widget() const;

 private:
  engine::Routine DoAnimateIn(float delay);
};
