#pragma once

#include "core/math/SplineVector3.h"
#include "match/flight/BallFlight.h"

// A recorded flight played back from control points by Catmull-Rom interpolation. Before its
// first point it stays at the first state, past its last at the last.
class CatmullRomSplineBallFlight : public BallFlight {
 public:
  // Positions, velocities and spins against time since the flight's start.
  SplineVector3 positionSpline;
  SplineVector3 velocitySpline;
  SplineVector3 angularVelocitySpline;

  void AddControlPoint(const ::FlightParams& newPoint, float time);
  void SetIsDeltaTimeBetweenControllPointsConstant(bool isConstant);
  // Room for `count` points in each spline (kept across Clear).
  void ReserveControlPoints(int count);
  // Drops the points; the storage is kept for the next recording.
  void Clear();

  // Back to the pool when it came from one; cleared in every case.
  void ReturnToPool() override;
  // Nothing: the flight is defined by its control points alone.
  void SetInitialConditions(const ::FlightParams& ic, PhysicsBall* ball) override;
  void Reset() override { flightTime = 0.0f; }
  void Update(float deltaTime) override { flightTime += deltaTime; }
  engine::Vector3 Position() const override { return PositionAt(flightTime); }
  engine::Vector3 Velocity() const override { return VelocityAt(flightTime); }
  engine::Vector3 AngularVelocity() const override { return AngularVelocityAt(flightTime); }
  // Zero vectors while the flight holds no point.
  engine::Vector3 PositionAt(float t) const override;
  engine::Vector3 VelocityAt(float t) const override;
  engine::Vector3 AngularVelocityAt(float t) const override;
};
