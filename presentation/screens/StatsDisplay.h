#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "presentation/screens/IntroLayer.h"

class GameStats;
class StatsButton;
namespace ui {
class ScrollView;
class Sprite;
class Table;
class Widget;
}  // namespace ui

// The match statistics screen after a classic career match: a darkened background, a summary
// panel that moves in, a header row of both first names and the score, one row per displayed
// statistic fading in one after another, then the continue control. A demo rally plays behind.
class StatsDisplay : public engine::Component {
 public:
  using OnComplete = std::function<void()>;

  engine::Ref<ui::ScrollView> view;
  engine::Ref<ui::Table> table;
  engine::Ref<ui::Widget> matchSummary;
  engine::AnimationCurve moveAnimationCurve;
  engine::Ref<engine::GameObject> buttonTemplate;  // inactive; a StatsButton row cloned per row
  std::vector<engine::Ref<StatsButton>> buttons;
  engine::Vector3 moveFrom;
  engine::Vector3 moveTo;
  engine::Ref<ui::Sprite> bckDarken;
  engine::Ref<ui::Widget> touchToContinue;
  OnComplete onComplete;

  static engine::Ref<StatsDisplay> Build(const engine::Ref<engine::GameObject>& parent);

  // The classic game type's statistics and score ("{0} - {1}") of the match; a demo rally starts
  // when a match is given. The statistics must outlive the screen's rows.
  void ShowMatchSummary(const GameStats& stats, const std::string& scoreString, const IntroLayer::MatchRef& match,
                        OnComplete onComplete);
  void AnimateIn();
  void OnDoneClick();

 private:
  engine::Ref<StatsButton> Row(size_t index);
  engine::Routine DoAnimateIn();
  size_t filledRows_ = 0;
};
