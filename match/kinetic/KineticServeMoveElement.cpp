#include "match/kinetic/KineticServeMoveElement.h"

#include "engine/Time.h"

KineticServeMoveElement::KineticServeMoveElement() {
  xMoveConstraint.direction = MoveConstraint::Direction::XDir;
  yMoveConstraint.direction = MoveConstraint::Direction::YDir;
  zMoveConstraint.direction = MoveConstraint::Direction::ZDir;
}

void KineticServeMoveElement::ApplyFrameMotion() { ApplyFrameMotionWith(engine::Time::deltaTime()); }

void KineticServeMoveElement::ConstrainPosition(engine::Vector3& p) const {
  if (xMoveConstraint.doConstrain && xMoveConstraint.constrainThroughtoutAnim) p.x = xMoveConstraint.position;
  if (yMoveConstraint.doConstrain && yMoveConstraint.constrainThroughtoutAnim) p.y = yMoveConstraint.position;
  if (zMoveConstraint.doConstrain && zMoveConstraint.constrainThroughtoutAnim) p.z = zMoveConstraint.position;
}

void KineticServeMoveElement::EndAnimation() {
  if (xMoveConstraint.doConstrain) position.x = xMoveConstraint.position;
  if (yMoveConstraint.doConstrain) position.y = yMoveConstraint.position;
  if (zMoveConstraint.doConstrain) position.z = zMoveConstraint.position;
  isActive = false;
  if (canMove) WritePose(position, rotation);
}

void KineticServeMoveElement::UpdatePosition(engine::Vector3 d) {
  startPosition += d;
  position += d;
  xMoveConstraint.position += d.x;
  yMoveConstraint.position += d.y;
  zMoveConstraint.position += d.z;
}
