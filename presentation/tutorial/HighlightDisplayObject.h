#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Transform;
}
namespace ui {
class Sprite;
class TweenAlpha;
class Widget;
}  // namespace ui

// The highlight's modal layer: while shown it lifts the target above the dimmed screen and pulses
// a circle and bounces a pointer at it; hidden, it puts everything back.
class HighlightDisplayObject : public engine::Component {
 public:
  engine::Ref<ui::Widget> itemToHighlight;   // the target's own widget
  engine::Ref<ui::Widget> highlightElement;  // the framed part; its depth orders circle and pointer
  engine::Ref<engine::Transform> transformToParentTo;
  engine::Ref<ui::Sprite> highlightCircle;
  engine::Ref<ui::Sprite> pointer;
  engine::Ref<ui::TweenAlpha> bck;  // the background dimming
  float markerDuration = 0.5f;      // seconds of one pulse (real time)
  float markerDelay = 0.5f;         // pause between pulses (game time)
  float markerScale = 4.0f;
  float pointerSpeed = 0.5f;  // units a second
  float maxDistance = 50.0f;
  engine::RoutineHandle circleRoutine;
  engine::RoutineHandle pointerRoutine;
  engine::Ref<engine::Transform> highlightItemParent;
  int highlightCircleOriginalDepth = 0;
  int highlightPointerOriginalDepth = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Pulse();
  engine::Routine Bounce();
};
