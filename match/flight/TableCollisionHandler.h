#pragma once

#include "match/flight/CollisionHandlerBase.h"

// Bounce on the table top: restitution along the normal, sliding friction along the contact
// tangent with its effect on spin, and a spin term from the offset of the normal force. Friction
// stops at rolling: it never reverses the contact point's slide.
class TableCollisionHandler : public CollisionHandlerBase {
 public:
  CollisionBallParams MotionParamsAfterCollision(const CollisionBallParams& p, float m, float r) const override {
    return VelocityAfterCollisionWithFriction(p, m, r);
  }
  CollisionBallParams VelocityAfterCollisionWithFriction(const CollisionBallParams& p, float m, float r) const;
  CollisionBallParams VelocityAfterCollisionFrictionless(const CollisionBallParams& p, float m, float r) const;

  float GetImpulseForCollision(const CollisionBallParams& p, float m) const;
  engine::Vector3 GetVelocityFromBounce(const CollisionBallParams& p, float m) const;
  // Magnitude of the friction impulse: μ·|J| while the ball slides through the whole contact, else
  // the impulse that brings the contact point's tangential speed to zero (rolling).
  float GetFrictionImpulse(const CollisionBallParams& p, float m, float r) const;
  engine::Vector3 GetVelocityFromFriction(const CollisionBallParams& p, float m, float r) const;
  engine::Vector3 GetVelocityFromSpin(const CollisionBallParams& p, float m, float r) const;
  engine::Vector3 GetAngularVelFromFriction(const CollisionBallParams& p, float m, float r) const;
  engine::Vector3 GetTangentToCollisionSurface(const CollisionBallParams& p, float r) const;
  static engine::Vector3 GetRadialVelocity(engine::Vector3 angularVelocity, float r);
  static float GetMomentOfInertia(float m, float r) { return 2.0f * m * r * r / 3.0f; }

  float GetHysteresisOffset(float radius) const;
  static float GetLinearKineticEnergy(engine::Vector3 velocity, float mass) {
    return 0.5f * mass * velocity.sqrMagnitude();
  }
  static float LinearKineticEnergyChange(engine::Vector3 initialVel, engine::Vector3 finalVel, float mass) {
    return 0.5f * mass * finalVel.sqrMagnitude() - 0.5f * mass * initialVel.sqrMagnitude();
  }
  static float GetTotalEnergy(const CollisionBallParams& ballParams, float mass, float momentOfInertia) {
    return 0.5f * mass * ballParams.velocity.sqrMagnitude() +
           0.5f * momentOfInertia * ballParams.angularVelocity.sqrMagnitude();
  }
};
