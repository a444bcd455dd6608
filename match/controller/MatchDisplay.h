#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "match/flight/FlightSequence.h"

class PhysicsBall;

// What the players show on the in-match display (which lives above this module). Every operation
// does nothing when the display lacks that part. Nothing here keeps a text or allocates per call
// except the labels' texts, which the display copies.
class MatchDisplay {
 public:
  virtual ~MatchDisplay() = default;

  // The timing bar: the bands for the skill difference and the thumb at the timing.
  virtual void SetQualityRanges(float skillDifference, float timing, float maxTiming, bool showThumb) = 0;
  virtual void StartQualityThumbAnimation() = 0;

  // The rating word at the screen point of a world point.
  virtual void ShowQualityLabel(const std::string& text, engine::Color color, engine::Vector3 worldPosition) = 0;
  virtual void HideQualityLabel() = 0;

  // The floating points of a team; HasPointsLabel is false when the display has none.
  virtual bool HasPointsLabel(int teamTag) const = 0;
  virtual void ShowPoints(int teamTag, int points, engine::Vector3 worldPosition, engine::Color color) = 0;

  // The direction arrow: shown or hidden, its holder placed at a world point, the arrow turned
  // about its own axis and given a height.
  virtual void SetArrowVisible(bool visible) = 0;
  virtual void PlaceArrow(engine::Vector3 worldPosition) = 0;
  virtual engine::Vector3 ArrowPosition() const = 0;
  virtual void TurnArrow(engine::Quaternion localRotation) = 0;
  virtual void SetArrowHeight(float height) = 0;

  // The mark of the predicted hit point and the mark of a tap-to-move target.
  virtual void ShowHitPointMarker(engine::Vector3 worldPosition) = 0;
  virtual void HideHitPointMarker() = 0;
  virtual void ShowTapMarker(engine::Vector3 worldPosition) = 0;
  virtual void HideTapMarker() = 0;

  // The trail under the finger: at a screen point, on or off, with its length in seconds.
  virtual void SetFingerTrail(engine::Vector3 screenPosition, bool enabled, float time) = 0;
  // Off, with time -1.
  virtual void HideFingerTrail() = 0;

  // The landing mark of the ball's flight (reboundStage is the stage after the landing).
  virtual void ShowBallMarker(const PhysicsBall& ball, const FlightSequence::FlightPlanStage& reboundStage) = 0;
  virtual void HideBallMarker() = 0;

  // The ball's trail: its colour (trail 1 is the loop shot's, 0 every other) and its fire effect.
  virtual void SetBallFollowerColor(engine::Color color, int trailIndex) = 0;
  virtual void SetBallFollowerFire(bool shown) = 0;

  // The developer readout lines (index 0 and 1 are used).
  virtual void SetDebugLabel(int index, std::string_view text) = 0;
  // The racket choice and camera view buttons of the racket-only game.
  virtual void SetRacketButtonVisible(bool visible) = 0;
};
