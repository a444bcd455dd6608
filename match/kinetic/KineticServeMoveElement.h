#pragma once

#include "match/kinetic/KineticElementMove.h"

// A serve step whose world axes can be pinned, at its end or in every frame. It counts the
// engine's frame step instead of game time.
class KineticServeMoveElement final : public KineticElementMove {
 public:
  struct MoveConstraint {
    enum class Direction : int { XDir = 0, YDir = 1, ZDir = 2 };
    Direction direction = Direction::XDir;  // not consulted
    bool doConstrain = false;
    bool constrainThroughtoutAnim = false;
    float position = 0.0f;
  };

  MoveConstraint xMoveConstraint;
  MoveConstraint yMoveConstraint;
  MoveConstraint zMoveConstraint;

  KineticServeMoveElement();

  void ApplyFrameMotion() override;
  void EndAnimation() override;
  // Shifts the step and its pinned coordinates.
  void UpdatePosition(engine::Vector3 positionToAdd);

 protected:
  const char* kind() const override { return "KineticServeMoveElement"; }
  void ConstrainPosition(engine::Vector3& p) const override;
};
