#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "match/flight/FlightSequence.h"

class PhysicsBall;
namespace ui {
class Sprite;
}

// A flat mark on the table: where the coming ball lands, growing and brightening until it
// arrives (with a mark of the second bounce when that is on the table), or a coloured mark at a
// point that fades in and out. Animations count game time.
class BallMarker : public engine::Component {
 public:
  engine::Ref<ui::Sprite> sprite;         // the main mark, scaled and faded
  engine::Ref<ui::Sprite> sprite0;        // drawn with it: takes the colour, keeps its alpha
  engine::Ref<ui::Sprite> secondRebound;  // the second bounce
  float scaleFrom = 2.0f;
  float alphaFrom = 0.3f;
  float alphaTo = 0.81f;
  engine::Vector3 initialScale;  // the main sprite's local scale as laid out
  bool initialized = false;

  // Once: remembers the main sprite's scale and hides the marker.
  void Init();
  // Marks the landing of the ball's flight and, when on the table, the bounce after it
  // (reboundStage is the stage after the landing); grows in until the ball lands.
  void Show(const PhysicsBall& ball, const FlightSequence::FlightPlanStage& reboundStage);
  // A mark at a point in a colour, faded in and out over duration seconds, then hidden.
  void ShowOnPos(engine::Vector3 position, engine::Color color, float duration);
  void AnimIn(float timeTillHit, std::function<void()> onComplete = nullptr);
  void AnimInAndOut(float timeTillHit);
  void Hide();

  void Awake() override { Init(); }

 private:
  void Apply(float scale, float alpha);
  engine::Routine GrowIn(float timeTillHit, std::function<void()> onComplete);
  engine::Routine InAndOut(float duration);
  engine::Routine Fade(float scale0, float scale1, float alpha0, float alpha1, float duration);
};
