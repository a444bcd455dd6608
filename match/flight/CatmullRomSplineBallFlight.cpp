#include "match/flight/CatmullRomSplineBallFlight.h"

using engine::Vector3;

namespace {

Vector3 ValueOf(const SplineVector3& spline, float t) {
  if (spline.pointsCount() == 0) return Vector3::zero();
  // One point is the whole flight (the constant-spacing lookup needs two).
  if (spline.pointsCount() == 1) return spline.points[0].value;
  return spline.ValueAtTime(t);
}

}  // namespace

void CatmullRomSplineBallFlight::AddControlPoint(const ::FlightParams& newPoint, float time) {
  positionSpline.Add(newPoint.position, time);
  velocitySpline.Add(newPoint.velocity, time);
  angularVelocitySpline.Add(newPoint.angularVelocity, time);
}

void CatmullRomSplineBallFlight::ReserveControlPoints(int count) {
  positionSpline.Reserve(count);
  velocitySpline.Reserve(count);
  angularVelocitySpline.Reserve(count);
}

void CatmullRomSplineBallFlight::SetIsDeltaTimeBetweenControllPointsConstant(bool isConstant) {
  positionSpline.isDeltaTimeBetweenAllSplinePointsConstant = isConstant;
  velocitySpline.isDeltaTimeBetweenAllSplinePointsConstant = isConstant;
  angularVelocitySpline.isDeltaTimeBetweenAllSplinePointsConstant = isConstant;
}

void CatmullRomSplineBallFlight::Clear() {
  positionSpline.Clear();
  velocitySpline.Clear();
  angularVelocitySpline.Clear();
}

void CatmullRomSplineBallFlight::ReturnToPool() {
  BallFlight::ReturnToPool();
  Clear();
}

void CatmullRomSplineBallFlight::SetInitialConditions(const ::FlightParams&, PhysicsBall*) {}

Vector3 CatmullRomSplineBallFlight::PositionAt(float t) const { return ValueOf(positionSpline, t); }
Vector3 CatmullRomSplineBallFlight::VelocityAt(float t) const { return ValueOf(velocitySpline, t); }
Vector3 CatmullRomSplineBallFlight::AngularVelocityAt(float t) const { return ValueOf(angularVelocitySpline, t); }
