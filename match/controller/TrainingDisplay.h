#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "match/table/HighlightDefinition.h"

class MatchBall;

namespace engine {
class Transform;
}  // namespace engine

// What the trainings and the tutorial show beside the score (the in-match display lives above
// this module): the hits counter, the target rectangle on the table, the bounce mark, the
// coach's and the instruction bubbles and the swipe hand. Every operation does nothing when the
// display lacks that widget; the questions answer false then.
class TrainingDisplay {
 public:
  using OnHandDone = std::function<void()>;

  virtual ~TrainingDisplay() = default;

  // The hits counter: a score, the balls left of a total, a counting label and a title.
  virtual void ShowHits(int score, int balls, int totalBalls) = 0;
  virtual void SetHitsTitle(const std::string& title) = 0;
  virtual void UpdateHitsBalls(int balls, int totalBalls) = 0;
  virtual void ShowHitsCount(int count) = 0;
  virtual void UpdateHitsCount(int count) = 0;
  virtual void UpdateHitsScore(int score) = 0;
  // The score with a mark flying from a world position, a star when one was won.
  virtual void UpdateHitsScore(int score, engine::Vector3 worldPosition, bool showStar, float starProgression) = 0;
  // The timing bar and the camera change button come on for a drill.
  virtual void ShowQualityBar() = 0;
  virtual void ShowCameraChangeButton() = 0;

  // The target rectangle: shown in a colour, turned to another (blinking or not), flashed,
  // marked hit, hidden; whether a bounce landed inside it where it stands now.
  virtual void ShowTarget(const HighlightDefinition& target, engine::Color colour) = 0;
  virtual void ChangeTargetColour(engine::Color colour, bool blink) = 0;
  virtual void FlashTarget(engine::Color fromColour, engine::Color toColour, float seconds) = 0;
  virtual void MarkTargetHit(engine::Color colour) = 0;
  virtual void HideTarget() = 0;
  virtual bool IsTargetHit(engine::Vector3 position) const = 0;
  // The bounce mark at a world position for some seconds.
  virtual void ShowBounceMark(engine::Vector3 worldPosition, engine::Color colour, float seconds) = 0;
  // The ball trail follows this ball.
  virtual void FollowBall(engine::Ref<MatchBall> ball) = 0;

  // The coach's bubble reads text beside a tracked object for some seconds once scaled in; the
  // handle runs until it hides (empty without a bubble).
  virtual engine::RoutineHandle ReadCoachBubble(const std::string& text, engine::Ref<engine::Transform> tracked,
                                                engine::Vector3 offset, float seconds) = 0;
  virtual bool hasCoachBubble() const = 0;
  // The instruction bubble with a title, in white, until it is hidden.
  virtual void ShowInstruction(const std::string& title, const std::string& text, engine::Vector3 offset) = 0;
  virtual void HideInstruction() = 0;
  // The timing word in its colour for some seconds.
  virtual void ShowTimingWord(const std::string& text, engine::Color colour, engine::Vector3 offset, float seconds) = 0;
  // The swipe hand from one world point to another, onDone each time it has shown the swipe.
  virtual bool hasSwipeHand() const = 0;
  virtual void PointSwipeHand(engine::Vector3 from, engine::Vector3 to, OnHandDone onDone) = 0;
  virtual void SetSwipeHandColour(engine::Color colour) = 0;
  virtual void HideSwipeHand() = 0;
};
