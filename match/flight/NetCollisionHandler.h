#pragma once

#include "match/flight/CollisionHandlerBase.h"

// Bounce on the net, given the ball at the end of its hop with its centre in the net plane.
// The net bends with the ball: an impact near the top tilts the contact normal most.
class NetCollisionHandler : public CollisionHandlerBase {
 public:
  struct QuadraticRoots {
    float rootSmall = 0.0f;
    float rootLarge = 0.0f;
  };

  CollisionBallParams MotionParamsAfterCollision(const CollisionBallParams& p, float m, float r) const override;

  engine::Vector3 GetNormalToCollision(const CollisionBallParams& p, float r) const;
  engine::Vector3 GetVelocityFromBounce(const CollisionBallParams& p, float m, float r) const;
  float GetImpulseForCollision(const CollisionBallParams& p, engine::Vector3 normal, float m) const;
  // Time back from the hop end to the first touch of the net (its face or its top edge).
  float GetTimeToCollision(const CollisionBallParams& p, float r) const;
  QuadraticRoots GetTimeToRadius(const CollisionBallParams& p, float r, float fixedHeight) const;
  // Bend of the net in degrees for an impact at impactHeight.
  float GetNetRotation(float impactHeight, float r, float velInZ) const;
  engine::Vector3 GetPositionAtCollision(const CollisionBallParams& p, float r) const;
  static float GetTimeAtZPosition(const CollisionBallParams& p, float zDist);

 private:
  static float NetTop();
};
